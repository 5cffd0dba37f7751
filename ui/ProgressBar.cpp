/*
 * Keeps the range and position in the object and copies them into the progress control whenever
 * either changes or the window is created. The setters clamp first, so the control only ever
 * receives a position within 0..Max.
 */
#include "ui/ProgressBar.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {

const wchar_t* ProgressBar::ClasseJanela() const { return PROGRESS_CLASSW; }

void ProgressBar::SetMax(int valor) {
    max_ = std::max(valor, 0);
    position_ = std::min(position_, max_);
    Espelha();
}

void ProgressBar::SetPosition(int valor) {
    position_ = std::clamp(valor, 0, max_);
    Espelha();
}

void ProgressBar::AposCriarJanela() { Espelha(); }

void ProgressBar::Espelha() const {
    if (!janela_) return;
    SendMessageW(janela_, PBM_SETRANGE32, 0, max_);
    SendMessageW(janela_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

}  // namespace ui
