// The engine form's frame and its tab "Instalador": the controls at their places, the operation
// buttons, and the tab that never shows; the page control under it.
#include <windows.h>
#include <commctrl.h>

#include "install/Pacote.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "tests/install/AmbienteMotor.h"
#include "ui/Escala.h"

namespace {

using Manutencao = AmbienteMotor;

// The captions of the tabs a person sees in the window.
std::vector<std::wstring> AbasNaJanela(const ui::PageControl& paginas) {
    std::vector<std::wstring> abas;
    const auto total = SendMessageW(paginas.JanelaAbas(), TCM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < total; ++i) {
        wchar_t texto[100] = L"";
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = texto;
        item.cchTextMax = 100;
        SendMessageW(paginas.JanelaAbas(), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        abas.emplace_back(texto);
    }
    return abas;
}

TEST_F(Manutencao, ControlesNosSeusLugares) {
    EXPECT_EQ(instalador.Caption(), L"Instalador");
    EXPECT_EQ(instalador.ClientWidth(), 795);
    EXPECT_EQ(instalador.ClientHeight(), 447);
    const ui::PageControl& paginas = instalador.PageControl1;
    EXPECT_EQ((std::vector<int>{paginas.Left(), paginas.Top(), paginas.Width(), paginas.Height()}),
              (std::vector<int>{0, 0, 795, 447}));
    ASSERT_EQ(paginas.Pages().size(), 2u);
    EXPECT_EQ(paginas.Pages()[0]->Caption(), L"Instalador");
    EXPECT_EQ(paginas.Pages()[1]->Caption(), L"Configurador de Versões");

    const struct {
        const ui::Controle& controle;
        int left, top, width, height;
        const wchar_t* legenda;
    } controles[] = {
        {instalador.BtFirebird, 30, 14, 107, 25, L"Firebird"},
        {instalador.BtBackup, 30, 50, 107, 25, L"Backup Versão"},
        {instalador.BtInstalacaoVersao, 144, 14, 107, 25, L"Instalação Versão"},
        {instalador.BtAtualizacaoVersao, 146, 50, 107, 25, L"Atualização Versão"},
        {instalador.LsArqCam, 376, 0, 334, 250, L""},
        {instalador.BtListagemProgramasInstalados, 30, 376, 324, 25, L"Popula Listagem de Programas Instalados"},
        {instalador.MeProgramas, 376, 249, 334, 105, L""},
        {instalador.BtPegaVersaoInstalador, 30, 349, 324, 25, L"Popula Versão Instalador"},
        {instalador.MEVersaoInstalador, 376, 334, 334, 70, L""},
        {instalador.LsConfig, 8, 176, 83, 69, L""},
        {instalador.LsBat, 8, 96, 83, 74, L""},
    };
    for (const auto& c : controles) {
        SCOPED_TRACE(c.legenda);
        EXPECT_EQ(c.controle.Pai(), &instalador.TsInstall);
        EXPECT_EQ((std::vector<int>{c.controle.Left(), c.controle.Top(), c.controle.Width(), c.controle.Height()}),
                  (std::vector<int>{c.left, c.top, c.width, c.height}));
        EXPECT_EQ(c.controle.Caption(), c.legenda);
    }
    EXPECT_FALSE(instalador.LsArqCam.Enabled());
    EXPECT_FALSE(instalador.LsConfig.Visible());
    EXPECT_FALSE(instalador.LsBat.Visible());
    EXPECT_EQ(instalador.LsArqCam.Items().Todas(),
              (std::vector<std::wstring>{L"C:\\Norvik\\databases\\dadosadm.fdb", L"[Ultimo_Usuario_Conectado]",
                                         L"SYSDBA", L"[Banco_Dados_NorvikPreview]",
                                         L"C:\\Orvana\\databases\\dadosNPV.fdb", L"[Modo_Abertura_NorvikPreview]",
                                         L"False", L"", L"", L"[Banco_Dados_CEP]", L"C:\\Orvana\\databases\\CEP.fdb"}));
}

// Each button runs its operation with the wizard's inputs as they stand, then says "Foi".
TEST_F(Manutencao, BotoesExecutamEDizemFoi) {
    NoSistema(L"Sistema.exe");
    NoPacote(L"Versao_Sistema\\Novo.bpl");
    const struct {
        ui::Button& botao;
        std::wstring efeito;
    } botoes[] = {
        {instalador.BtFirebird, S + L"Firebird"},
        {instalador.BtBackup, B + T + L"\\Sistema.exe"},
        {instalador.BtAtualizacaoVersao, S + L"Novo.bpl"},
        {instalador.BtInstalacaoVersao, S + L"Arqcam.ini"},
    };
    for (const auto& b : botoes) {
        SCOPED_TRACE(b.botao.Caption());
        dialogos.exibidas.clear();
        EXPECT_FALSE(Existe(b.efeito));
        b.botao.Click();
        EXPECT_TRUE(Existe(b.efeito));
        EXPECT_EQ(dialogos.Textos(), std::vector<std::wstring>{L"Foi"});
        EXPECT_EQ(dialogos.exibidas.at(0).flags, unsigned(MB_OK));
    }
}

// An operation ended by the silent abort says nothing more: no "Foi".
TEST_F(Manutencao, OperacaoInterrompidaNaoDizFoi) {
    NoPacote(L"Firebird\\bin\\fbserver.exe");
    NoSistema(L"Firebird\\bin", "um arquivo no lugar da pasta");
    EXPECT_THROW(instalador.BtFirebird.Click(), os::EAbort);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto.rfind(L"Falha ao executar comando ForceDirectories(", 0), 0u);

    // In the configuration mode the wizard's folders are empty: nothing is installed anywhere.
    principal.edDirOrvana.SetText(L"");
    EXPECT_THROW(instalador.BtInstalacaoVersao.Click(), os::EAbort);
    ASSERT_EQ(dialogos.mensagens.size(), 2u);
    EXPECT_EQ(dialogos.mensagens[1].texto, L"O diretório de instalação do sistema não foi informado.");
    EXPECT_TRUE(dialogos.Textos().empty());
    EXPECT_FALSE(Existe(os::PastaAtual() + L"Arqcam.ini"));
}

// Shown, the form is maximized and only the tab "Configurador de Versões" is there, also when it is
// shown again after the engine's tab came back.
TEST_F(Manutencao, FormShowEscondeAAbaDoInstalador) {
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        instalador.Show();
        EXPECT_TRUE(IsZoomed(instalador.Janela()));
        EXPECT_EQ(AbasNaJanela(instalador.PageControl1), std::vector<std::wstring>{L"Configurador de Versões"});
        EXPECT_EQ(instalador.PageControl1.ActivePage(), &instalador.TsConfigVersoes);
        EXPECT_FALSE(instalador.TsInstall.Visible());
        EXPECT_FALSE(IsWindowVisible(instalador.BtFirebird.Janela()));
        EXPECT_EQ(instalador.PageControl1.Width(), instalador.ClientWidth());
        // The lists' items are 13 pixels high at 96 DPI whatever font the machine maps "MS Sans Serif" to.
        for (const ui::ListBox* lista : {&instalador.LsArqCam, &instalador.LsConfig, &instalador.LsBat, &instalador.ListBox1})
            EXPECT_EQ(SendMessageW(lista->Janela(), LB_GETITEMHEIGHT, 0, 0), ui::ParaPixels(13));
        instalador.Hide();
        instalador.TsInstall.SetTabVisible(true);
        EXPECT_EQ(AbasNaJanela(instalador.PageControl1).size(), 2u);
    }
}

// A person clicking a tab, and a sheet losing its tab while shown.
TEST_F(Manutencao, AbasDoPageControl) {
    ui::Form form;
    ui::PageControl paginas{&form};
    ui::TabSheet primeira{&paginas}, segunda{&paginas}, terceira{&paginas};
    primeira.SetCaption(L"Um");
    segunda.SetCaption(L"Dois");
    terceira.SetCaption(L"Três");
    paginas.SetBounds(0, 0, 300, 200);
    int mudancas = 0;
    paginas.OnChange = [&] { ++mudancas; };
    form.Show();
    ASSERT_TRUE(paginas.JanelaAbas());

    SendMessageW(paginas.JanelaAbas(), TCM_SETCURSEL, 2, 0);
    NMHDR aviso{paginas.JanelaAbas(), 0, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(paginas.Janela(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&aviso));
    EXPECT_EQ(paginas.ActivePage(), &terceira);
    EXPECT_EQ(mudancas, 1);
    EXPECT_TRUE(IsWindowVisible(terceira.Janela()));
    EXPECT_FALSE(IsWindowVisible(primeira.Janela()));

    terceira.SetTabVisible(false);  // the last tab: the one to its left takes its place
    EXPECT_EQ(paginas.ActivePage(), &segunda);
    segunda.SetTabVisible(false);
    EXPECT_EQ(paginas.ActivePage(), &primeira);
    paginas.SetActivePage(&segunda);  // a sheet without a tab cannot be shown
    EXPECT_EQ(paginas.ActivePage(), &primeira);
    EXPECT_EQ(AbasNaJanela(paginas), std::vector<std::wstring>{L"Um"});
    primeira.SetTabVisible(false);
    EXPECT_EQ(paginas.ActivePage(), nullptr);
    terceira.SetTabVisible(true);
    EXPECT_EQ(paginas.ActivePage(), &terceira);
    EXPECT_EQ(SendMessageW(paginas.JanelaAbas(), TCM_GETCURSEL, 0, 0), 0);
}

}  // namespace
