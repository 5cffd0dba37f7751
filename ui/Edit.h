#pragma once
#include <functional>

#include "ui/Controle.h"

namespace ui {

// A one-line text box. Its Caption is its text; what the user types flows back into it.
class Edit : public Controle {
public:
    using Controle::Controle;

    const std::wstring& Text() const { return Caption(); }
    void SetText(const std::wstring& texto) { SetCaption(texto); }
    std::function<void()> OnChange;
    std::function<void()> OnExit;

    void AoComando(WORD notificacao) override;

protected:
    const wchar_t* ClasseJanela() const override { return L"EDIT"; }
    DWORD Estilo() const override { return WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL; }
    DWORD EstiloEstendido() const override { return WS_EX_CLIENTEDGE; }
    HBRUSH AoColorir(HDC dc) override;
    void SincronizaTexto();
};

}  // namespace ui
