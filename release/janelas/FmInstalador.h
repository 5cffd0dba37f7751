#pragma once
// The engine form: owner of the installation and release operations and of the components they
// share. Never shown to customers; in the configuration mode a person sees only its second tab.
#include <functional>
#include <string>

#include "install/MotorInstalacao.h"
#include "release/ConfigVersoes.h"
#include "release/janelas/FonteConfiguracoes.h"
#include "ui/Button.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"

// The list boxes of the tab "Instalador": items 13 pixels high (at 96 DPI), set on the list itself
// rather than left to whichever font the system maps "MS Sans Serif" to.
class ListaInstalador : public ui::ListBox {
public:
    static constexpr int kAlturaDoItem = 13;
    using ui::ListBox::ListBox;

protected:
    void AposCriarJanela() override;
};

class TfmInstalador : public ui::Form, public MotorInstalacao {
public:
    TfmInstalador();

    ui::PageControl PageControl1{this};
    ui::TabSheet TsInstall{&PageControl1};
    ui::TabSheet TsConfigVersoes{&PageControl1};

    // The tab "Instalador": the engine's data and one button per operation. Its controls work
    // without being seen: they are the engine's storage and the wizard presses its buttons.
    ui::Button BtFirebird{&TsInstall};
    ui::Button BtBackup{&TsInstall};
    ui::Button BtInstalacaoVersao{&TsInstall};
    ui::Button BtAtualizacaoVersao{&TsInstall};
    ListaInstalador LsArqCam{&TsInstall};  // the template of the ERP's path file ArqCam.ini
    ui::Button BtListagemProgramasInstalados{&TsInstall};
    // Installed programs, one display name per line: ProgCenso's list, then the form's own reading
    // of the registry, so most names appear twice.
    ui::Memo MeProgramas{&TsInstall};
    ui::Button BtPegaVersaoInstalador{&TsInstall};
    ui::Memo MEVersaoInstalador{&TsInstall};  // the package's version file
    ListaInstalador LsConfig{&TsInstall};       // hidden scratch list for text files read and written
    ListaInstalador LsBat{&TsInstall};       // hidden scratch list for batch-file text
    ListaInstalador ListBox1{&TsInstall};  // hidden scratch list: the wizard keeps the installed system's path file here

    // The tab "Configurador de Versões": the table of product configurations (one row per
    // installer) and the census of the tables that hold rows in a product's empty database.
    release::TabelaConfiguracoes JvMdConfiguracoes;
    release::janelas::FonteConfiguracoes FonteDBGrid1{JvMdConfiguracoes};  // the table as DBGrid1 reads it
    ui::DBGrid DBGrid1{&TsConfigVersoes};
    ui::Panel GBopcoes{&TsConfigVersoes};
    ui::Button BtSalvar{&GBopcoes};
    ui::Button Button1{&GBopcoes};
    // Hidden scratch listings of folders and of files (designed with the mask "*.dpk") for the
    // release operations; the scratch list ListBox1 is the one on the other tab.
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

    void FormShow();
    void BtFirebirdClick();
    void BtBackupClick();
    void BtInstalacaoVersaoClick();
    void BtAtualizacaoVersaoClick();
    void BtPegaVersaoInstaladorClick();
    void BtListagemProgramasInstaladosClick();

    // Both read the memos as they stand; the wizard fills them first through the two buttons.
    std::wstring PegaVersaoAtual(const std::wstring& sNomeComponente) const;
    std::wstring PegaVersaoInstalada(const std::wstring& sNomeComponente) const;

    // The installation engine. Each reads the wizard's system folder edDirOrvana and backup root
    // EdBackup, the package folder sPastaArquivos and the run's time stamp sDataHora when called,
    // and writes its steps into the wizard's status line LbStatus. An error in a copy ends the
    // operation with the silent abort after its message; nothing else is reported.

    // A first installation into the system folder, or (bNovaEstacao) a workstation whose databases
    // live on a server, whose main database sArqCamCaminhoBanco names as the user typed it.
    void InstalaVersao(bool bNovaEstacao, const std::wstring& sArqCamCaminhoBanco) override;
    // The package's program files over an installed system: only what changed.
    void AtualizaVersao() override;
    // The system folder's top-level files and those of NorvDev and OrvRel, into this run's backup.
    void BackupVersao() override;
    // One fiscal module (sPasta: its folder key, sCab: its name in the status texts): its backup,
    // its files (as an update, sparing the customer's report templates, when bAtualizacao) and its
    // dependency installer, each when its flag is set, in that order.
    void InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia, const std::wstring& sCab,
                           const std::wstring& sPasta) override;
    // The database server: its own setup program when the package has one, else the server tree
    // copied into the system folder and registered as a service.
    void InstalaFirebird() override;

protected:
    DWORD Estilo() const override { return Form::Estilo() | WS_MAXIMIZE; }  // opened maximized

private:
    void MontaConfigVersoes();
    void DispoeConfigVersoes();
};

extern TfmInstalador* fmInstalador;
