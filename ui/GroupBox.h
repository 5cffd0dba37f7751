#pragma once
#include "ui/Container.h"

namespace ui {

// A frame with a caption on its top line around other controls. Its children are placed from its
// top-left corner. It paints the frame itself: a system group box window would swallow its
// children's notifications, which must reach their objects.
class GroupBox : public Container {
public:
    using Container::Container;

protected:
    const wchar_t* ClasseJanela() const override;
    bool TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado) override;

private:
    void Pinta(HDC dc) const;
};

}  // namespace ui
