/*
 * Implements the base control. Each setter stores the value, mirrors it into the window only when
 * one exists, and then tells the control and its parent so that layouts can adjust. A control
 * joins its parent's child list on construction and leaves it on destruction. CriaJanela builds
 * the window from the virtual class, style and text, turns the layout rectangle into pixels,
 * stores the object in the window for ControleDaJanela and sets the font. DestroiJanela clears
 * that link before it destroys the window.
 */
#include "ui/Controle.h"

#include <utility>

#include "ui/Container.h"
#include "ui/Escala.h"

namespace ui {

Controle* ControleDaJanela(HWND janela) {
    // A null window gives null. Otherwise the result is whatever the window's user data holds,
    // which CriaJanela sets to the control.
    return janela ? reinterpret_cast<Controle*>(GetWindowLongPtrW(janela, GWLP_USERDATA)) : nullptr;
}

Controle::Controle(Container* pai) : pai_(pai) {
    if (pai_) pai_->Adiciona(this);
}

Controle::~Controle() {
    // It is called by its qualified name because a destructor can run only this class's version.
    // Container and DBGrid destroy their own windows in their destructors.
    Controle::DestroiJanela();
    if (pai_) pai_->Remove(this);
}

HWND Controle::JanelaPai() const { return pai_ ? pai_->Janela() : nullptr; }

POINT Controle::PosicaoNaJanelaPai() const {
    int borda = pai_ ? pai_->BorderWidth() : 0;
    // Example: left 10 inside a container with border 4 puts the window at 14 in the parent's
    // window.
    return {left_ + borda, top_ + borda};
}

RECT Controle::AreaNaJanela() const {
    const POINT posicao = PosicaoNaJanelaPai();
    return {ParaPixelsPorBaixo(posicao.x), ParaPixelsPorBaixo(posicao.y), ParaPixelsPorCima(posicao.x + width_),
            ParaPixelsPorCima(posicao.y + height_)};
}

void Controle::SetBounds(int left, int top, int width, int height) {
    // Unchanged bounds return early, so a repeated call neither moves the window nor notifies the
    // parent.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (janela_) {
        const RECT area = AreaNaJanela();
        SetWindowPos(janela_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    AoMudarTamanhoOuTexto();
    if (pai_) pai_->FilhoMudou();
}

void Controle::SetCaption(const std::wstring& texto) {
    if (texto == caption_) return;
    caption_ = texto;
    // The window gets TextoJanela, which a control may make differ from the caption.
    if (janela_) SetWindowTextW(janela_, TextoJanela().c_str());
    AoMudarTamanhoOuTexto();
}

void Controle::SetVisible(bool valor) {
    if (valor == visible_) return;
    visible_ = valor;
    // SW_SHOWNA shows the window without activating it.
    if (janela_) ShowWindow(janela_, visible_ ? SW_SHOWNA : SW_HIDE);
    if (pai_) pai_->FilhoMudou();
}

bool Controle::Exibido() const { return visible_ && (!pai_ || pai_->Exibido()); }

void Controle::SetEnabled(bool valor) {
    enabled_ = valor;
    if (janela_) EnableWindow(janela_, enabled_);
}

void Controle::SetFont(const Fonte& fonte) {
    fonte_ = fonte;
    if (janela_) {
        // The font object is made only while a window exists; TRUE asks the window to redraw with
        // it.
        fonteGdi_ = fonte_.Cria();
        SendMessageW(janela_, WM_SETFONT, reinterpret_cast<WPARAM>(fonteGdi_.get()), TRUE);
    }
    AoMudarTamanhoOuTexto();
}

void Controle::CriaJanela() {
    if (janela_) return;
    HWND pai = JanelaPai();
    // A style without WS_CHILD marks a top-level window. It may be made without a parent window
    // and is not given WS_VISIBLE here.
    bool topo = (Estilo() & WS_CHILD) == 0;
    // A child whose parent has no window yet waits; the parent's CriaJanela makes it later.
    if (!topo && !pai) return;
    const RECT area = AreaNaJanela();
    janela_ = CreateWindowExW(EstiloEstendido(), ClasseJanela(), TextoJanela().c_str(),
                              Estilo() | (visible_ && !topo ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED), area.left,
                              area.top, area.right - area.left, area.bottom - area.top, pai, nullptr,
                              GetModuleHandleW(nullptr), static_cast<Controle*>(this));
    if (!janela_) return;
    // The link is set again after creation, whatever the class's procedure did with the creation
    // parameter.
    SetWindowLongPtrW(janela_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Controle*>(this)));
    fonteGdi_ = fonte_.Cria();
    SendMessageW(janela_, WM_SETFONT, reinterpret_cast<WPARAM>(fonteGdi_.get()), FALSE);
    AposCriarJanela();
}

void Controle::DestroiJanela() {
    if (!janela_) return;
    HWND janela = std::exchange(janela_, nullptr);
    // The user data is cleared before DestroyWindow, so messages sent during destruction no longer
    // reach this object.
    SetWindowLongPtrW(janela, GWLP_USERDATA, 0);
    DestroyWindow(janela);
    fonteGdi_.reset();
}

void Controle::Repaint() const {
    if (janela_) RedrawWindow(janela_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool Controle::SetFocus() const { return janela_ && ::SetFocus(janela_) != nullptr; }

HBRUSH Controle::AoColorir(HDC dc) {
    SetTextColor(dc, fonte_.cor);
    SetBkMode(dc, TRANSPARENT);
    // Text is drawn transparently on the parent's brush, so a child shows its container's colour.
    return pai_ ? pai_->Pincel() : GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace ui
