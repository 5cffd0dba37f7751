/*
 * Each new item registers itself with its form, so the form can match key presses against it.
 */
#include "ui/ItemMenu.h"

#include "ui/Form.h"

namespace ui {

ItemMenu::ItemMenu(Form* form, std::wstring caption, UINT tecla, bool ctrl)
    : caption_(std::move(caption)), tecla_(tecla), ctrl_(ctrl) {
    form->RegistraAtalho(this);
}

}  // namespace ui
