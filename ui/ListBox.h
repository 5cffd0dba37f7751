/*
 * A list box whose items live in a Linhas object. The callback handed to that object repopulates
 * the window, so the lines are the state and the window only mirrors them.
 */
#pragma once
#include "ui/Controle.h"
#include "ui/Linhas.h"

namespace ui {

class ListBox : public Controle {
public:
    explicit ListBox(Container* pai);

    Linhas& Items() { return itens_; }
    const Linhas& Items() const { return itens_; }

protected:
    const wchar_t* ClasseJanela() const override { return L"LISTBOX"; }
    DWORD Estilo() const override { return WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT; }
    void AposCriarJanela() override { Preenche(); }

private:
    void Preenche();
    Linhas itens_;
};

}  // namespace ui
