#pragma once
// A context menu: items with a caption and a handler. It is built when shown; a chosen item comes
// back to the owner window as WM_COMMAND with the item's number, which the owner passes to Executa.
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class PopupMenu;

class ItemPopup {
public:
    ItemPopup(PopupMenu* menu, std::wstring caption);
    ItemPopup(const ItemPopup&) = delete;
    ItemPopup& operator=(const ItemPopup&) = delete;

    const std::wstring& Caption() const { return caption_; }
    UINT Comando() const { return comando_; }  // the number WM_COMMAND carries for this item
    std::function<void()> OnClick;
    void Click() {
        if (OnClick) OnClick();
    }

private:
    std::wstring caption_;
    UINT comando_;
};

class PopupMenu {
public:
    PopupMenu() = default;
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Shows the menu at a screen point for the owner window and returns when it closes.
    void Popup(HWND dono, POINT ponto) const;
    // Runs the item with that command number; false when none has it.
    bool Executa(UINT comando) const;

private:
    friend class ItemPopup;
    std::vector<ItemPopup*> itens_;
};

}  // namespace ui
