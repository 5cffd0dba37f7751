#pragma once
// The release options dialog: which optional steps the release runs.
#include "ui/Form.h"

class TFmOpcoes : public ui::Form {
public:
    TFmOpcoes();
    int iPassos = 0;  // number of checked options, set when the dialog closes
};

extern TFmOpcoes* FmOpcoes;
