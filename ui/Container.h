#pragma once
// A control that holds others: forms, panels, pages. Children register themselves on construction
// and are not owned (they are members of the form class that declares them).
#include <vector>

#include "ui/Controle.h"

namespace ui {

class Container : public Controle {
public:
    explicit Container(Container* pai);
    ~Container() override;

    const std::vector<Controle*>& Filhos() const { return filhos_; }
    void Adiciona(Controle* filho);
    void Remove(Controle* filho);

    COLORREF Color() const { return cor_; }
    void SetColor(COLORREF cor);
    int BorderWidth() const { return borda_; }
    void SetBorderWidth(int valor);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool valor);
    // Client size: the whole control for panels, the area inside the frame for forms.
    virtual int ClientWidth() const { return Width(); }
    virtual int ClientHeight() const { return Height(); }
    virtual void SetClientSize(int largura, int altura) { SetBounds(Left(), Top(), largura, altura); }

    void CriaJanela() override;
    void DestroiJanela() override;
    HBRUSH Pincel() const { return static_cast<HBRUSH>(pincel_.get()); }

    // A child moved, resized, changed text or visibility.
    void FilhoMudou();

protected:
    const wchar_t* ClasseJanela() const override;
    DWORD Estilo() const override { return WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS; }
    DWORD EstiloEstendido() const override { return WS_EX_CONTROLPARENT; }
    // Messages a derived container wants; true when handled.
    virtual bool TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado);
    void AjustaAoConteudo();
    // Registers a window class whose messages reach TrataMensagem; returns the name.
    static const wchar_t* RegistraClasse(const wchar_t* nome);

private:
    static LRESULT CALLBACK ProcedimentoJanela(HWND janela, UINT mensagem, WPARAM w, LPARAM l);
    LRESULT Trata(HWND janela, UINT mensagem, WPARAM w, LPARAM l);

    std::vector<Controle*> filhos_;
    COLORREF cor_;
    os::HandleGdi pincel_;
    int borda_ = 0;
    bool autoSize_ = false;
};

}  // namespace ui
