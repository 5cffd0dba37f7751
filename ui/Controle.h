#pragma once
// Base of every widget. A control keeps its whole state (text, position, visibility, ...) in this
// object; its window, while one exists, only mirrors that state. So code that reads or changes
// controls runs the same with or without windows. Positions and sizes are in layout units, the
// pixels of a 96-DPI screen (ui/Escala.h).
#include <windows.h>
#include <string>

#include "os/Handle.h"
#include "ui/Fonte.h"

namespace ui {

class Container;

class Controle {
public:
    explicit Controle(Container* pai);
    virtual ~Controle();
    Controle(const Controle&) = delete;
    Controle& operator=(const Controle&) = delete;

    Container* Pai() const { return pai_; }
    HWND Janela() const { return janela_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int valor) { SetBounds(valor, top_, width_, height_); }
    void SetTop(int valor) { SetBounds(left_, valor, width_, height_); }
    void SetWidth(int valor) { SetBounds(left_, top_, valor, height_); }
    void SetHeight(int valor) { SetBounds(left_, top_, width_, valor); }
    virtual void SetBounds(int left, int top, int width, int height);

    const std::wstring& Caption() const { return caption_; }
    virtual void SetCaption(const std::wstring& texto);

    bool Visible() const { return visible_; }
    void SetVisible(bool valor);
    // Visible here and in every container above.
    bool Exibido() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool valor);

    const Fonte& Font() const { return fonte_; }
    void SetFont(const Fonte& fonte);

    int Tag = 0;

    // Windows: created under the parent's window, destroyed with it.
    virtual void CriaJanela();
    virtual void DestroiJanela();
    void Repaint() const;
    bool SetFocus() const;

    // Window messages reflected by the parent: WM_COMMAND notifications and WM_CTLCOLOR*.
    virtual void AoComando(WORD /*notificacao*/) {}
    virtual HBRUSH AoColorir(HDC dc);
    // Owner-drawn controls paint themselves here (WM_DRAWITEM); true when painted.
    virtual bool AoDesenhar(const DRAWITEMSTRUCT&) { return false; }

protected:
    virtual const wchar_t* ClasseJanela() const = 0;
    virtual DWORD Estilo() const { return 0; }
    virtual DWORD EstiloEstendido() const { return 0; }
    // The text given to the window when it is made (Caption unless a control says otherwise).
    virtual std::wstring TextoJanela() const { return caption_; }
    virtual void AposCriarJanela() {}
    // Lets a container grow or a label re-measure itself when a child changes.
    virtual void AoMudarTamanhoOuTexto() {}
    HWND JanelaPai() const;
    // Where the window goes inside the parent's window (containers add their border), in layout units.
    POINT PosicaoNaJanelaPai() const;
    // The window's rectangle in the screen's pixels, inside the parent's window (a form: on the
    // screen). The one place where the layout becomes pixels: the left and top edges round down, the
    // right and bottom ones up, so a control never gets less room than its layout gives it and
    // never reaches past a parent it fits in.
    virtual RECT AreaNaJanela() const;

    HWND janela_ = nullptr;  // owned: destroyed in DestroiJanela

private:
    Container* pai_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::wstring caption_;
    bool visible_ = true;
    bool enabled_ = true;
    Fonte fonte_;
    os::HandleGdi fonteGdi_;  // the font selected into the window, owned while the window lives
};

// The object of a window made by a control, or null.
Controle* ControleDaJanela(HWND janela);

}  // namespace ui
