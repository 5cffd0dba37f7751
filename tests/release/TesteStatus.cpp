// The progress window's bars, labels and balloons, and the release options dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "os/Utf8.h"
#include "release/PassosRelease.h"
#include "release/janelas/FmOpcoes.h"
#include "release/janelas/FmStatus.h"
#include "ui/Aplicacao.h"

namespace {

using release::janelas::TFmOpcoes;
using release::janelas::TFmStatus;

// Drives the progress form TFmStatus and the options form TFmOpcoes by calling their handlers and
// reading their controls, bars and the tray icon's last balloon. The fixture switches the tray
// icon on before each test, and icone is a read-only view of it. The bar tests run each case on
// both bars through member pointers: TotalPassos and Passo1 work pbPassos, TotalPassos2 and Passo2
// work PbPassos2. The options tests check the starting choice, that each box stands for one Opcao
// adding one step to four fixed ones, and that only Ok ends the real modal loop with mrOk.
class Status : public ::testing::Test {
protected:
    Status() { status.TrayIcon.SetActive(true); }

    TFmStatus status;
    const ui::TrayIcon& icone = status.TrayIcon;
};

// A step of -1 moves one on without passing the maximum, a positive step sets the position capped
// at the maximum, and 0 empties the bar.
TEST_F(Status, RegraDaBarra) {
    struct Caso {
        int maximo, posicao, passo, esperada;
    };
    const Caso casos[] = {
        {5, 2, -1, 3},                 // one step on
        {5, 5, -1, 5},                 // full: stays full
        {5, 2, 9, 5},                  // above the maximum: full
        {5, 2, 5, 5},  {5, 4, 0, 0},   // 0 empties it
        {5, 1, 3, 3},  {0, 0, -1, 0},  // a bar without steps stays empty
    };
    for (const Caso& caso : casos) {
        // The same case runs on both bars, so the upper and the lower bar must follow one rule.
        for (auto [total, passo, barra] :
             {std::tuple{&TFmStatus::TotalPassos, &TFmStatus::Passo1, &status.pbPassos},
              std::tuple{&TFmStatus::TotalPassos2, &TFmStatus::Passo2, &status.PbPassos2}}) {
            (status.*total)(caso.maximo);
            // The position is set after the total, because setting the total empties the bar.
            barra->SetPosition(caso.posicao);
            (status.*passo)(L"texto", caso.passo);
            EXPECT_EQ(barra->Position(), caso.esperada)
                << caso.maximo << " " << caso.posicao << " " << caso.passo << " barra " << barra->Max();
        }
    }
}

TEST_F(Status, TotalPassosEsvaziaABarraDeBaixoEPasso1MudaOsDoisRotulos) {
    status.TotalPassos2(10);
    status.Passo2(L"item", 7);
    // Setting the upper total also zeroes the lower bar's maximum and position, so a finished
    // inner count does not show under a new upper one.
    status.TotalPassos(8);
    EXPECT_EQ(status.pbPassos.Max(), 8);
    EXPECT_EQ(status.pbPassos.Position(), 0);
    EXPECT_EQ(status.PbPassos2.Max(), 0);
    EXPECT_EQ(status.PbPassos2.Position(), 0);

    // Passo1 writes both labels; Passo2 then changes only the lower one.
    status.Passo1(L"Compilando Bpl Especifica...", -1);
    EXPECT_EQ(status.LbStatus1.Caption(), L"Compilando Bpl Especifica...");
    EXPECT_EQ(status.LbStatus2.Caption(), L"Compilando Bpl Especifica...");
    status.Passo2(L"Orv3Main.bpl", -1);
    EXPECT_EQ(status.LbStatus1.Caption(), L"Compilando Bpl Especifica...");
    EXPECT_EQ(status.LbStatus2.Caption(), L"Orv3Main.bpl");
}

TEST_F(Status, BaloesSoComAJanelaEscondidaESoDoPasso1) {
    // While the window shows, a Passo1 step raises no balloon.
    status.MostraNoCanto();
    status.Passo1(L"visível", -1);
    EXPECT_FALSE(icone.UltimoBalao());

    status.Close();  // the close box only hides it
    EXPECT_FALSE(status.Visible());
    EXPECT_NE(status.Janela(), nullptr);
    // Hidden, Passo1 raises an information balloon with the product title, the step text and 5000
    // ms.
    status.Passo1(L"Criando Instaladores...", -1);
    EXPECT_EQ(icone.UltimoBalao(),
              (ui::Balao{L"Instalador Versão O3", L"Criando Instaladores...", ui::TipoBalao::Informacao, 5000}));
    // Passo2 raises none: the last balloon still holds the Passo1 text.
    status.Passo2(L"item", -1);
    EXPECT_EQ(icone.UltimoBalao()->texto, L"Criando Instaladores...");

    status.MostraNoCanto();  // as the tray icon's double click does
    EXPECT_TRUE(IsWindowVisible(status.Janela()));
    // Once shown again, Passo1 raises no new balloon.
    status.Passo1(L"de novo visível", -1);
    EXPECT_EQ(icone.UltimoBalao()->texto, L"Criando Instaladores...");
}

TEST_F(Status, JanelaNoCantoDeBaixoADireitaComOTamanhoDoFormulario) {
    // The client area matches the form's designed size.
    EXPECT_EQ(status.ClientWidth(), 343);
    EXPECT_EQ(status.ClientHeight(), 68);
    // The window is first put at 10,10, so the test sees MostraNoCanto move it.
    status.SetBounds(10, 10, status.Width(), status.Height());
    status.MostraNoCanto();
    RECT area;
    GetWindowRect(status.Janela(), &area);
    // Right margin of 5 px: on a screen 1920 px wide a window 359 px wide starts at 1920 - 359 - 5
    // = 1556.
    EXPECT_EQ(area.left, ui::Aplicacao::LarguraTela() - (area.right - area.left) - 5);
    // Bottom margin of 40 px, measured from the screen height.
    EXPECT_EQ(area.top, ui::Aplicacao::AlturaTela() - (area.bottom - area.top) - 40);
    EXPECT_TRUE(GetWindowLongPtrW(status.Janela(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(Status, TimerTrazParaAFrenteSemTirarOFoco) {
    status.MostraNoCanto();
    ui::Form outro;
    outro.SetBounds(0, 0, 200, 100);
    outro.Show();
    ASSERT_EQ(GetActiveWindow(), outro.Janela());
    // The timer keeps the window shown without activating it, so the form the user works in stays
    // active.
    status.Timer1Timer();
    EXPECT_EQ(GetActiveWindow(), outro.Janela());
    EXPECT_TRUE(IsWindowVisible(status.Janela()));
}

TEST(Opcoes, EscolhaInicialEPassosDaEscolha) {
    TFmOpcoes opcoes;
    // Four boxes start checked and the two FTP boxes unchecked.
    EXPECT_TRUE(opcoes.CkCompilarBplEspecifica.Checked());
    EXPECT_TRUE(opcoes.CkAtualizarCompiladoBpl.Checked());
    EXPECT_TRUE(opcoes.CkTesteAbertura.Checked());
    EXPECT_TRUE(opcoes.CkVersao.Checked());
    EXPECT_FALSE(opcoes.CkArquivoAtualizacaoFTP.Checked());
    EXPECT_FALSE(opcoes.CkEnviaArquivosFTP.Checked());
    EXPECT_EQ(opcoes.Label1.Caption(),
              L"Lembre-se que se houver atualização de componentes ou DLL's, deve ser feita a atualização "
              L"manualmente.\r\n     -> Pasta das BPL''s: X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Arquivos\\"
              L"Componentes\\\r\n     -> Pasta das DLL''s: X:\\Fontes\\Satelites\\Norvik\\Instalador "
              L"Orvana\\Arquivos\\DLL\\");
    EXPECT_EQ(opcoes.ClientWidth(), 542);
    EXPECT_EQ(opcoes.ClientHeight(), 189);

    // Four checked boxes plus four fixed steps give 8.
    EXPECT_EQ(release::TotalDePassos(opcoes.Escolha()), 8);

    // Each box is its option: the upper bar gets one step per checked box and four more.
    using release::Opcao;
    struct Caso {
        std::vector<ui::CheckBox*> marcadas;
        std::vector<Opcao> opcoes;
        int iTotal;
    };
    const Caso casos[] = {
        {{}, {}, 4},
        {{&opcoes.CkTesteAbertura}, {Opcao::TesteAbertura}, 5},
        {{&opcoes.CkEnviaArquivosFTP, &opcoes.CkVersao}, {Opcao::EnviaArquivosFTP, Opcao::Versao}, 6},
        {{&opcoes.CkCompilarBplEspecifica, &opcoes.CkAtualizarCompiladoBpl, &opcoes.CkTesteAbertura, &opcoes.CkVersao,
          &opcoes.CkArquivoAtualizacaoFTP, &opcoes.CkEnviaArquivosFTP},
         {Opcao::CompilarBplEspecifica, Opcao::AtualizarCompiladoBpl, Opcao::TesteAbertura, Opcao::Versao,
          Opcao::ArquivoAtualizacaoFTP, Opcao::EnviaArquivosFTP},
         10},
    };
    for (const Caso& caso : casos) {
        // Every case starts from all six boxes cleared, so only its own boxes count.
        for (ui::CheckBox* caixa :
             {&opcoes.CkCompilarBplEspecifica, &opcoes.CkAtualizarCompiladoBpl, &opcoes.CkTesteAbertura,
              &opcoes.CkVersao, &opcoes.CkArquivoAtualizacaoFTP, &opcoes.CkEnviaArquivosFTP})
            caixa->SetChecked(false);
        for (ui::CheckBox* caixa : caso.marcadas) caixa->SetChecked(true);
        // The choice is read after the Ok handler, which also sets the modal result.
        opcoes.btOkClick();
        const release::EscolhaRelease escolha = opcoes.Escolha();
        // Every option in kOpcoes must be marked exactly when its box was checked.
        for (const release::DefinicaoOpcao& definicao : release::kOpcoes)
            EXPECT_EQ(escolha.Marcada(definicao.opcao),
                      std::find(caso.opcoes.begin(), caso.opcoes.end(), definicao.opcao) != caso.opcoes.end())
                << os::ParaUtf8(definicao.legenda);
        EXPECT_EQ(release::TotalDePassos(escolha), caso.iTotal);
        EXPECT_EQ(opcoes.ModalResult(), ui::mrOk);
    }
}

// The real modal loop: the buttons, and Alt+F4 (the window has no close box).
TEST(Opcoes, SoOkConfirmaAEscolha) {
    const struct {
        // The name is printed when a case fails.
        const wchar_t* nome;
        void (*fecha)(TFmOpcoes& opcoes);
        int resultado;
    } casos[] = {
        {L"Ok", [](TFmOpcoes& o) { PostMessageW(o.btOk.Janela(), BM_CLICK, 0, 0); }, ui::mrOk},
        {L"Cancelar", [](TFmOpcoes& o) { PostMessageW(o.BtCancelar.Janela(), BM_CLICK, 0, 0); }, ui::mrCancel},
        {L"Alt+F4", [](TFmOpcoes& o) { PostMessageW(o.Janela(), WM_CLOSE, 0, 0); }, ui::mrCancel},
    };
    // A new form for each case, so one case's modal result does not carry into the next.
    for (const auto& caso : casos) {
        TFmOpcoes opcoes;
        opcoes.CriaJanela();
        EXPECT_FALSE(GetWindowLongPtrW(opcoes.Janela(), GWL_STYLE) & WS_SYSMENU);  // no close box
        // The message is posted before ExecutaModal, so the modal loop handles it once it starts.
        caso.fecha(opcoes);
        // Cancelar and Alt+F4 both end with mrCancel; only the Ok button yields mrOk.
        EXPECT_EQ(opcoes.ExecutaModal(), caso.resultado) << os::ParaUtf8(caso.nome);
    }
}

}  // namespace
