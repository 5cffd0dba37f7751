#include "ui/PopupMenu.h"

namespace ui {

ItemPopup::ItemPopup(PopupMenu* menu, std::wstring caption)
    : caption_(std::move(caption)), comando_(static_cast<UINT>(menu->itens_.size() + 1)) {
    menu->itens_.push_back(this);
}

void PopupMenu::Popup(HWND dono, POINT ponto) const {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const ItemPopup* item : itens_) AppendMenuW(menu, MF_STRING, item->Comando(), item->Caption().c_str());
    // A menu opened for a window that is not in the foreground never closes when the user clicks
    // elsewhere; the empty message afterwards lets it close at once on the second opening too.
    SetForegroundWindow(dono);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, ponto.x, ponto.y, 0, dono, nullptr);
    PostMessageW(dono, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

bool PopupMenu::Executa(UINT comando) const {
    for (ItemPopup* item : itens_) {
        if (item->Comando() != comando) continue;
        item->Click();
        return true;
    }
    return false;
}

}  // namespace ui
