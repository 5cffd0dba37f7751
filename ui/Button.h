/*
 * A push button: a BN_CLICKED notice reflected by its parent runs OnClick through Click, which
 * code may also call to press it, and Default picks the default-button style when the window is
 * made.
 */
#pragma once
#include <functional>

#include "ui/Controle.h"

namespace ui {

class Button : public Controle {
public:
    using Controle::Controle;

    bool Default = false;  // Enter presses it
    bool Cancel = false;   // Esc presses it
    std::function<void()> OnClick;
    void Click() {
        if (OnClick) OnClick();
    }

    void AoComando(WORD notificacao) override {
        if (notificacao == BN_CLICKED) Click();
    }

protected:
    const wchar_t* ClasseJanela() const override { return L"BUTTON"; }
    DWORD Estilo() const override { return WS_CHILD | WS_TABSTOP | (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON); }
};

}  // namespace ui
