#pragma once
// The engine form: owner of the installation and release operations and of the components they
// share. Never shown to customers.
#include "ui/Form.h"

class TfmInstalador : public ui::Form {
public:
    TfmInstalador();
};

extern TfmInstalador* fmInstalador;
