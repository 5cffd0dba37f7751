/*
 * Creates the release progress window with its title and the stay-on-top flag.
 */
#include "dialogs/FmStatus.h"

TFmStatus* FmStatus = nullptr;

TFmStatus::TFmStatus() {
    SetCaption(L"Status");
    StayOnTop = true;
}
