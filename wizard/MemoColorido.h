#pragma once
// A memo on a background colour of its own (the summary's cream), read-only or not: a read-only
// edit asks its parent for the colours of static text, and both requests end here.
#include "os/Handle.h"
#include "ui/Memo.h"

namespace wizard {

class MemoColorido : public ui::Memo {
public:
    MemoColorido(ui::Container* pai, COLORREF cor);

    COLORREF Cor() const { return cor_; }
    HBRUSH AoColorir(HDC dc) override;

private:
    COLORREF cor_;
    os::HandleGdi pincel_;  // made on first use, owned for the memo's life
};

}  // namespace wizard
