/*
 * A check box whose state lives in checked_: the state is pushed to the window when that is
 * created and read back when the user clicks, and OnClick runs after either change.
 */
#pragma once
#include <functional>

#include "ui/Controle.h"

namespace ui {

class CheckBox : public Controle {
public:
    using Controle::Controle;

    bool Checked() const { return checked_; }
    void SetChecked(bool valor);
    std::function<void()> OnClick;

    void AoComando(WORD notificacao) override;

protected:
    const wchar_t* ClasseJanela() const override { return L"BUTTON"; }
    DWORD Estilo() const override { return WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX; }
    void AposCriarJanela() override;

private:
    bool checked_ = false;
};

}  // namespace ui
