#pragma once
// The two-bar progress window of the release.
#include "ui/Form.h"

class TFmStatus : public ui::Form {
public:
    TFmStatus();
};

extern TFmStatus* FmStatus;
