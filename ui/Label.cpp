#include "ui/Label.h"

#include "ui/Container.h"

namespace ui {

Label::Label(Container* pai) : Controle(pai) { AoMudarTamanhoOuTexto(); }

DWORD Label::Estilo() const {
    DWORD estilo = WS_CHILD | SS_NOPREFIX;
    if (Alignment == Alinhamento::Centro) return estilo | SS_CENTER;
    if (Alignment == Alinhamento::Direita) return estilo | SS_RIGHT;
    return estilo | (WordWrap || !autoSize_ ? SS_LEFT : SS_LEFTNOWORDWRAP);
}

void Label::SetAutoSize(bool valor) {
    autoSize_ = valor;
    AoMudarTamanhoOuTexto();
}

SIZE Label::MedeTexto(const std::wstring& texto) const {
    if (!gdiMedida_ || !(fonteMedida_ == Font())) {
        fonteMedida_ = Font();
        gdiMedida_ = fonteMedida_.Cria();
    }
    HDC tela = GetDC(nullptr);
    HGDIOBJ anterior = SelectObject(tela, gdiMedida_.get());
    RECT area{0, 0, 0, 0};
    // An empty caption still takes one line, as a label shows it.
    std::wstring medido = texto.empty() ? L" " : texto;
    DrawTextW(tela, medido.c_str(), static_cast<int>(medido.size()), &area, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(tela, anterior);
    ReleaseDC(nullptr, tela);
    return {texto.empty() ? 0 : area.right - area.left, area.bottom - area.top};
}

void Label::AoMudarTamanhoOuTexto() {
    if (!autoSize_ || medindo_) return;
    medindo_ = true;
    SIZE tamanho = MedeTexto(Caption());
    SetBounds(Left(), Top(), tamanho.cx, tamanho.cy);
    medindo_ = false;
}

}  // namespace ui
