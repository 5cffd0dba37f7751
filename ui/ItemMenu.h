#pragma once
#include <windows.h>
#include <functional>
#include <string>

namespace ui {

class Form;

// A menu item that is used for its shortcut only (a hidden item of a form's main menu): the
// form runs OnClick when its key is pressed.
class ItemMenu {
public:
    ItemMenu(Form* form, std::wstring caption, UINT tecla, bool ctrl);

    const std::wstring& Caption() const { return caption_; }
    bool Corresponde(UINT tecla, bool ctrl) const { return tecla == tecla_ && ctrl == ctrl_; }
    std::function<void()> OnClick;

private:
    std::wstring caption_;
    UINT tecla_;
    bool ctrl_;
};

}  // namespace ui
