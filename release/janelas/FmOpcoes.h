#pragma once
// The release options dialog: which optional steps the release runs. "Ok" confirms the choice;
// "Cancelar", and any other way of closing it, leave the modal result other than mrOk, and the
// release then ends without running anything. Its boxes are the options of the release's table
// (release/PassosRelease.h).
#include "release/PassosRelease.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"

namespace release::janelas {

class TFmOpcoes : public ui::Form {
public:
    TFmOpcoes();

    ui::GroupBox GroupBox1{this};
    ui::Label Label1{&GroupBox1};
    ui::CheckBox CkCompilarBplEspecifica{&GroupBox1};
    ui::CheckBox CkAtualizarCompiladoBpl{&GroupBox1};
    ui::CheckBox CkTesteAbertura{&GroupBox1};
    ui::CheckBox CkVersao{&GroupBox1};
    ui::CheckBox CkArquivoAtualizacaoFTP{&GroupBox1};
    ui::CheckBox CkEnviaArquivosFTP{&GroupBox1};
    ui::GroupBox GroupBox2{this};
    ui::Button btOk{&GroupBox2};
    ui::Button BtCancelar{&GroupBox2};

    // The options checked now.
    release::EscolhaRelease Escolha() const;

    void btOkClick();
    void BtCancelarClick();
};

}  // namespace release::janelas
