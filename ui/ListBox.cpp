/*
 * Refills the list window from its lines on every change and again after the window is created;
 * without a window the items only wait in the list.
 */
#include "ui/ListBox.h"

namespace ui {

ListBox::ListBox(Container* pai) : Controle(pai), itens_([this] { Preenche(); }) {}

void ListBox::Preenche() {
    if (!janela_) return;
    SendMessageW(janela_, LB_RESETCONTENT, 0, 0);
    for (const auto& item : itens_) SendMessageW(janela_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

}  // namespace ui
