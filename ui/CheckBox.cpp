#include "ui/CheckBox.h"

namespace ui {

void CheckBox::SetChecked(bool valor) {
    if (valor == checked_) return;
    checked_ = valor;
    if (janela_) SendMessageW(janela_, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
    if (OnClick) OnClick();
}

void CheckBox::AoComando(WORD notificacao) {
    if (notificacao != BN_CLICKED) return;
    // The user changed the box: the window holds the new state.
    checked_ = SendMessageW(janela_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (OnClick) OnClick();
}

void CheckBox::AposCriarJanela() { SendMessageW(janela_, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0); }

}  // namespace ui
