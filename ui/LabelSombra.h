#pragma once
// A label drawn with a one-pixel shadow behind its text (the wizard's red notice).
#include "ui/Label.h"

namespace ui {

class LabelSombra : public Label {
public:
    using Label::Label;
    COLORREF CorSombra = RGB(0, 0, 0);

    bool AoDesenhar(const DRAWITEMSTRUCT& desenho) override;

protected:
    DWORD Estilo() const override { return WS_CHILD | SS_OWNERDRAW; }
};

}  // namespace ui
