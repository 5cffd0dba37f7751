// The engine form's frame and its tab "Instalador". The operations live in files of their own.
#include "release/janelas/FmInstalador.h"

#include "install/ArqCam.h"
#include "install/Versoes.h"
#include "install/VersoesRegras.h"
#include "progcenso/Censo.h"
#include "ui/Dialogos.h"
#include "ui/Escala.h"

TfmInstalador* fmInstalador = nullptr;

void ListaInstalador::AposCriarJanela() {
    ui::ListBox::AposCriarJanela();
    SendMessageW(janela_, LB_SETITEMHEIGHT, 0, ui::ParaPixels(kAlturaDoItem));
}

TfmInstalador::TfmInstalador() {
    SetCaption(L"Instalador");
    OnResize = [this] {
        PageControl1.SetBounds(0, 0, ClientWidth(), ClientHeight());
        DispoeConfigVersoes();
    };
    SetClientSize(795, 447);
    OnShow = [this] { FormShow(); };
    TsInstall.SetCaption(L"Instalador");
    TsConfigVersoes.SetCaption(L"Configurador de Versões");

    const struct {
        ui::Button& botao;
        int left, top, width;
        const wchar_t* legenda;
        void (TfmInstalador::*aoClicar)();
    } botoes[] = {
        {BtFirebird, 30, 14, 107, L"Firebird", &TfmInstalador::BtFirebirdClick},
        {BtBackup, 30, 50, 107, L"Backup Versão", &TfmInstalador::BtBackupClick},
        {BtInstalacaoVersao, 144, 14, 107, L"Instalação Versão", &TfmInstalador::BtInstalacaoVersaoClick},
        {BtAtualizacaoVersao, 146, 50, 107, L"Atualização Versão", &TfmInstalador::BtAtualizacaoVersaoClick},
        {BtListagemProgramasInstalados, 30, 376, 324, L"Popula Listagem de Programas Instalados",
         &TfmInstalador::BtListagemProgramasInstaladosClick},
        {BtPegaVersaoInstalador, 30, 349, 324, L"Popula Versão Instalador",
         &TfmInstalador::BtPegaVersaoInstaladorClick},
    };
    for (const auto& b : botoes) {
        b.botao.SetBounds(b.left, b.top, b.width, 25);
        b.botao.SetCaption(b.legenda);
        b.botao.OnClick = [this, aoClicar = b.aoClicar] { (this->*aoClicar)(); };
    }

    LsArqCam.SetBounds(376, 0, 334, 250);
    LsArqCam.SetEnabled(false);
    for (std::wstring_view linha : kModeloArqCam) LsArqCam.Items().Add(std::wstring(linha));
    MeProgramas.SetBounds(376, 249, 334, 105);
    MEVersaoInstalador.SetBounds(376, 334, 334, 70);
    LsConfig.SetBounds(8, 176, 83, 69);
    LsBat.SetBounds(8, 96, 83, 74);
    for (ui::ListBox* oculta : {&LsConfig, &LsBat, &ListBox1}) oculta->SetVisible(false);
    MontaConfigVersoes();
}

// The form is shown only in the configuration mode, where the engine's tab has nothing to offer a
// person: its buttons would work on an empty package folder and time stamp.
void TfmInstalador::FormShow() { TsInstall.SetTabVisible(false); }

void TfmInstalador::BtFirebirdClick() {
    InstalaFirebird();
    ui::MensagemSimples(L"Foi");
}

void TfmInstalador::BtBackupClick() {
    BackupVersao();
    ui::MensagemSimples(L"Foi");
}

void TfmInstalador::BtInstalacaoVersaoClick() {
    InstalaVersao(false, L"");
    ui::MensagemSimples(L"Foi");
}

void TfmInstalador::BtAtualizacaoVersaoClick() {
    AtualizaVersao();
    ui::MensagemSimples(L"Foi");
}

void TfmInstalador::BtPegaVersaoInstaladorClick() { MEVersaoInstalador.Lines().Assign(LeArquivoDeVersoes()); }

void TfmInstalador::BtListagemProgramasInstaladosClick() {
    if (auto lista = LeListaDoProgCenso()) MeProgramas.Lines().Assign(std::move(*lista));
    // Read again whatever ProgCenso did: it may be missing, too slow, or unable to write its list.
    if (auto nomes = LeProgramasInstalados()) {
        auto linhas = MeProgramas.Lines().Todas();
        linhas.insert(linhas.end(), nomes->begin(), nomes->end());
        MeProgramas.Lines().Assign(std::move(linhas));
    }
}

std::wstring TfmInstalador::PegaVersaoAtual(const std::wstring& sNomeComponente) const {
    return VersaoNoArquivoDeVersoes(MEVersaoInstalador.Lines().Todas(), sNomeComponente);
}

std::wstring TfmInstalador::PegaVersaoInstalada(const std::wstring& sNomeComponente) const {
    return VersaoNosProgramasInstalados(MeProgramas.Lines().Todas(), sNomeComponente);
}
