/*
 * Colours the memo: the font's own text colour on the memo's background colour, using a brush made
 * once.
 */
#include "wizard/MemoColorido.h"

namespace wizard {

MemoColorido::MemoColorido(ui::Container* pai, COLORREF cor) : ui::Memo(pai), cor_(cor) {}

HBRUSH MemoColorido::AoColorir(HDC dc) {
    if (!pincel_) pincel_.reset(CreateSolidBrush(cor_));
    SetTextColor(dc, Font().cor);
    SetBkColor(dc, cor_);
    return static_cast<HBRUSH>(pincel_.get());
}

}  // namespace wizard
