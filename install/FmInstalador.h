#pragma once
// The engine form: owner of the installation and release operations and of the components they
// share. Never shown to customers.
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/Memo.h"

class TfmInstalador : public ui::Form {
public:
    TfmInstalador();

    // Installed programs, one display name per line: ProgCenso's list, then the form's own reading
    // of the registry, so most names appear twice.
    ui::Memo MeProgramas{this};
    ui::Memo MEVersaoInstalador{this};  // the package's version file
    ui::Button BtPegaVersaoInstalador{this};
    ui::Button BtListagemProgramasInstalados{this};
    ui::ListBox ListBox1{this};  // hidden scratch list: the wizard keeps the installed system's path file here

    void BtPegaVersaoInstaladorClick();
    void BtListagemProgramasInstaladosClick();

    // Both read the memos as they stand; the wizard fills them first through the two buttons.
    std::wstring PegaVersaoAtual(const std::wstring& sNomeComponente) const;
    std::wstring PegaVersaoInstalada(const std::wstring& sNomeComponente) const;
};

extern TfmInstalador* fmInstalador;
