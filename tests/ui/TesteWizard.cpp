// The wizard control: page flow, disabled pages, buttons per page and its events.
#include <gtest/gtest.h>

#include "ui/Form.h"
#include "ui/Wizard.h"

namespace {

using ui::BotaoWizard;

// Form that owns a wizard with four pages and a log, eventos, into which each page writes "entra
// pN" when entered and "mostra pN" when shown. The tests read the order of these entries. The
// wizard is declared before the pages, so it already exists when each page is built with &wizard.
struct FormComWizard : ui::Form {
    ui::Wizard wizard{this};
    ui::WizardPage p1{&wizard}, p2{&wizard}, p3{&wizard}, p4{&wizard};
    std::vector<std::string> eventos;

    FormComWizard() {
        wizard.SetBounds(0, 0, 597, 382);
        int n = 1;
        // The n++ sits on the last use in each pass, so caption, title and subtitle share one
        // number: the first pass gives "Página 1", "Título 1" and "Sub 1", then n becomes 2.
        for (ui::WizardPage* p : {&p1, &p2, &p3, &p4}) {
            std::string nome = "p" + std::to_string(n);
            p->SetCaption(L"Página " + std::to_wstring(n));
            p->Title = L"Título " + std::to_wstring(n);
            p->Subtitle = L"Sub " + std::to_wstring(n++);
            // nome is captured by value because the loop's string dies after each pass; this is
            // captured so the handlers can reach eventos.
            p->OnEnterPage = [this, nome] { eventos.push_back("entra " + nome); };
            p->OnPage = [this, nome] { eventos.push_back("mostra " + nome); };
        }
        // The first test expects p1 active with its title in the header right after this, and no
        // entries in eventos yet: its expected log starts with "entra p3".
        wizard.AtualizaEstado();
    }
};

TEST(Wizard, AvancaEVoltaPulandoPaginasDesabilitadas) {
    FormComWizard f;
    EXPECT_EQ(f.wizard.ActivePage(), &f.p1);
    EXPECT_EQ(f.wizard.TituloCabecalho(), L"Título 1");
    f.p2.SetEnabled(false);
    // With p2 disabled, Next goes straight from p1 to p3 and logs nothing for p2.
    f.wizard.ClicaNext();
    EXPECT_EQ(f.wizard.ActivePage(), &f.p3);
    EXPECT_EQ(f.wizard.SubtituloCabecalho(), L"Sub 3");
    EXPECT_TRUE(f.p3.Visible());
    EXPECT_FALSE(f.p1.Visible());
    f.wizard.ClicaBack();
    EXPECT_EQ(f.wizard.ActivePage(), &f.p1);
    // On each page change the enter event comes before the show event.
    EXPECT_EQ(f.eventos, (std::vector<std::string>{"entra p3", "mostra p3", "entra p1", "mostra p1"}));
    // Back is off on the first page; Next goes off when no enabled page follows.
    EXPECT_FALSE(f.wizard.Botao(BotaoWizard::Back).Enabled());
    f.p3.SetEnabled(false);
    f.p4.SetEnabled(false);
    // p2, p3 and p4 are all disabled, so no enabled page follows p1. The ClicaNext below must then
    // leave p1 active.
    EXPECT_FALSE(f.wizard.Botao(BotaoWizard::Next).Enabled());
    f.wizard.ClicaNext();
    EXPECT_EQ(f.wizard.ActivePage(), &f.p1);
}

TEST(Wizard, StopNoNextMantemNaPaginaEStartVoltaAoInicio) {
    FormComWizard f;
    bool parar = true;
    // parar is captured by reference, so setting it to false later lets Next through without
    // replacing the handler.
    f.p1.OnNextButtonClick = [&](bool& stop) { stop = parar; };
    f.wizard.ClicaNext();
    EXPECT_EQ(f.wizard.ActivePage(), &f.p1);
    parar = false;
    // p1 to p2, then p2 to p3, since every page is enabled here.
    f.wizard.ClicaNext();
    f.wizard.ClicaNext();
    EXPECT_EQ(f.wizard.ActivePage(), &f.p3);
    f.wizard.ClicaStart();
    EXPECT_EQ(f.wizard.ActivePage(), &f.p1);
}

TEST(Wizard, BotoesVisiveisEHabilitadosPorPagina) {
    FormComWizard f;
    f.p2.VisibleButtons = {BotaoWizard::Start, BotaoWizard::Back, BotaoWizard::Next, BotaoWizard::Cancel};
    f.p3.VisibleButtons = {BotaoWizard::Next, BotaoWizard::Cancel};
    // p3 still has p4 after it, yet Next is disabled there because it is no longer in that page's
    // EnabledButtons.
    f.p3.EnabledButtons.erase(BotaoWizard::Next);
    f.wizard.ClicaNext();
    EXPECT_TRUE(f.wizard.Botao(BotaoWizard::Start).Visible());
    EXPECT_FALSE(f.wizard.Botao(BotaoWizard::Finish).Visible());
    EXPECT_EQ(f.wizard.Botao(BotaoWizard::Start).Caption(), L"Reiniciar Configuração");
    f.wizard.ClicaNext();
    EXPECT_FALSE(f.wizard.Botao(BotaoWizard::Start).Visible());
    EXPECT_FALSE(f.wizard.Botao(BotaoWizard::Back).Visible());
    EXPECT_FALSE(f.wizard.Botao(BotaoWizard::Next).Enabled());
    // The change shows on the button at once, without leaving the page.
    f.p3.SetButtonEnabled(BotaoWizard::Next, true);
    EXPECT_TRUE(f.wizard.Botao(BotaoWizard::Next).Enabled());
    // The bar is 42 pixels high at the bottom, its buttons right-aligned.
    const ui::Button& cancelar = f.wizard.Botao(BotaoWizard::Cancel);
    EXPECT_GE(cancelar.Top(), 382 - ui::Wizard::kAlturaBarraBotoes);
    EXPECT_LE(cancelar.Left() + cancelar.Width(), 597);
}

TEST(Wizard, CancelDaPaginaComStopNaoChegaAoDoWizard) {
    FormComWizard f;
    int daPagina = 0, doWizard = 0;
    // The first cancel below has no page handler, so it reaches this wizard-wide handler and
    // doWizard becomes 1.
    f.wizard.OnCancelButtonClick = [&] { ++doWizard; };
    f.wizard.ClicaCancel();
    f.p1.OnCancelButtonClick = [&](bool& stop) {
        ++daPagina;
        stop = true;
    };
    // The page handler runs and sets stop, so the wizard handler is not called again and doWizard
    // stays 1.
    f.wizard.ClicaCancel();
    EXPECT_EQ(daPagina, 1);
    EXPECT_EQ(doWizard, 1);
}

TEST(Wizard, JanelaRealMostraPaginaAtivaEBotoes) {
    FormComWizard f;
    f.SetClientSize(597, 382);
    f.Show();
    ASSERT_NE(f.wizard.Botao(BotaoWizard::Next).Janela(), nullptr);
    // The click goes through the native button's window, not through ClicaNext, so it tests the
    // real message path that moves the wizard to p2.
    SendMessageW(f.wizard.Botao(BotaoWizard::Next).Janela(), BM_CLICK, 0, 0);
    EXPECT_EQ(f.wizard.ActivePage(), &f.p2);
    EXPECT_TRUE(IsWindowVisible(f.p2.Janela()));
    EXPECT_FALSE(IsWindowVisible(f.p1.Janela()));
}

}  // namespace
