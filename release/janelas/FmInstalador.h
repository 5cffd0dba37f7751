#pragma once
// The configuration mode's form: the table of product configurations and the census of the
// empty databases, on its tab "Configurador de Versões".
#include <functional>
#include <string>

#include "release/ConfigVersoes.h"
#include "release/janelas/FonteConfiguracoes.h"
#include "ui/Button.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"

namespace release::janelas {

class TfmInstalador : public ui::Form {
public:
    TfmInstalador();

    ui::PageControl PageControl1{this};
    ui::TabSheet TsConfigVersoes{&PageControl1};

    // The tab "Configurador de Versões": the table of product configurations (one row per
    // installer) and the census of the tables that hold rows in a product's empty database.
    release::TabelaConfiguracoes JvMdConfiguracoes;
    FonteConfiguracoes FonteDBGrid1{JvMdConfiguracoes};  // the table as DBGrid1 reads it
    ui::DBGrid DBGrid1{&TsConfigVersoes};
    ui::Panel GBopcoes{&TsConfigVersoes};
    ui::Button BtSalvar{&GBopcoes};
    ui::Button Button1{&GBopcoes};
    // Hidden scratch listings of folders and of files (designed with the mask "*.dpk") for the
    // release operations.
    ui::ListBox DirectoryListBox1{&TsConfigVersoes};
    ui::ListBox FileListBox1{&TsConfigVersoes};

    // The build workstation's places for this tab, which the entry point takes from the settings.
    struct LocaisRelease {
        std::wstring sArquivoConfigVersoes;
        std::wstring sPastaBasesVazias;            // ending with a backslash
        std::wstring sCompartilhamentoCompilado;   // empty while the build server is not set
        std::function<std::wstring()> SenhaBanco;  // asked only when the census opens a database
    } Locais;

    // Fills the drop-downs (products: the sub-folders of the folder of empty databases; customers)
    // and loads the configuration file into the table, when there is one.
    void CarregaConfigVersoes();
    void BtSalvarClick();
    void Button1Click();

protected:
    DWORD Estilo() const override { return Form::Estilo() | WS_MAXIMIZE; }  // opened maximized

private:
    void MontaConfigVersoes();
    void DispoeConfigVersoes();
};

}  // namespace release::janelas
