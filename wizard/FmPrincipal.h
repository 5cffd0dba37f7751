#pragma once
// The installation wizard: what a customer sees.
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"

class TFmPrincipal : public ui::Form {
public:
    TFmPrincipal();

    ui::Edit edDirOrvana{this};  // system folder
    ui::Edit EdBackup{this};     // backup root
    ui::Label LbStatus{this};    // installation status line, written by the engine
};

extern TFmPrincipal* FmPrincipal;
