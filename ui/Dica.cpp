#include "ui/Dica.h"

#include <commctrl.h>

namespace ui {

namespace {

// The one tool of a hint: the whole of the control's window. The size without the last field keeps
// it acceptable to the common controls of every version, with or without visual styles.
TTTOOLINFOW Ferramenta(HWND dono, HWND alvo, const std::wstring& texto) {
    TTTOOLINFOW ferramenta{};
    ferramenta.cbSize = TTTOOLINFOW_V2_SIZE;
    ferramenta.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ferramenta.hwnd = dono;
    ferramenta.uId = reinterpret_cast<UINT_PTR>(alvo);
    ferramenta.lpszText = const_cast<wchar_t*>(texto.c_str());
    return ferramenta;
}

}  // namespace

Dica::Dica(Container* pai, const Controle& alvo) : Controle(pai), alvo_(alvo) {}

const wchar_t* Dica::ClasseJanela() const { return TOOLTIPS_CLASSW; }

DWORD Dica::Estilo() const { return WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX; }

void Dica::AposCriarJanela() {
    if (!alvo_.Janela()) return;
    TTTOOLINFOW ferramenta = Ferramenta(GetParent(alvo_.Janela()), alvo_.Janela(), Caption());
    SendMessageW(janela_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ferramenta));
}

void Dica::SetCaption(const std::wstring& texto) {
    Controle::SetCaption(texto);
    if (!janela_ || !alvo_.Janela()) return;
    TTTOOLINFOW ferramenta = Ferramenta(GetParent(alvo_.Janela()), alvo_.Janela(), Caption());
    SendMessageW(janela_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ferramenta));
}

}  // namespace ui
