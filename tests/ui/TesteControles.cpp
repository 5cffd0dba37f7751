// Controls keep their state without windows, mirror it into real windows, and take back what the
// user changes in them.
#include <gtest/gtest.h>

#include "ui/Aplicacao.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ItemMenu.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/LacoMensagens.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace {

// One control of each kind: the label sits on the panel and the rest on the form itself, so the
// panel's auto-size test sees the label as its child.
struct FormDeTeste : ui::Form {
    ui::Panel painel{this};
    ui::Label rotulo{&painel};
    ui::Button botao{this};
    ui::CheckBox caixa{this};
    ui::Edit texto{this};
    ui::Memo memo{this};
    ui::ItemMenu copiar{this, L"Copiar", 'C', true};
};

// Without Show no window exists, yet a caption still gives the label a size that follows the
// length of its text.
TEST(Controles, EstadoSemJanela) {
    FormDeTeste form;
    form.rotulo.SetCaption(L"Texto de teste");
    EXPECT_GT(form.rotulo.Width(), 0);
    EXPECT_GT(form.rotulo.Height(), 0);
    EXPECT_EQ(form.rotulo.Janela(), nullptr);

    form.rotulo.SetCaption(L"Texto de teste bem mais comprido que o anterior");
    int largo = form.rotulo.Width();
    form.rotulo.SetCaption(L"Curto");
    EXPECT_LT(form.rotulo.Width(), largo);

    // A CR LF pair, a lone CR and a lone LF each end a line, giving four; IndexOf finds "d" when
    // asked for "D", so its match ignores case.
    form.memo.Lines().SetText(L"a\r\nb\rc\nd");
    ASSERT_EQ(form.memo.Lines().Count(), 4);
    EXPECT_EQ(form.memo.Lines()[2], L"c");
    EXPECT_EQ(form.memo.Lines().IndexOf(L"D"), 3);
}

TEST(Controles, PainelAutoSizeCresceComFilhos) {
    FormDeTeste form;
    form.painel.SetBorderWidth(7);
    form.painel.SetAutoSize(true);
    form.rotulo.SetBounds(10, 5, 0, 0);
    form.rotulo.SetCaption(L"Uma linha\r\nDuas linhas");
    // A border of 7 on each side adds 14 beyond the label's right and bottom edges: with Left 10
    // the panel is 10 plus the label's width plus 14 wide.
    EXPECT_EQ(form.painel.Width(), form.rotulo.Left() + form.rotulo.Width() + 14);
    EXPECT_EQ(form.painel.Height(), form.rotulo.Top() + form.rotulo.Height() + 14);
}

TEST(Controles, JanelaEspelhaEstadoEDevolveMudancas) {
    FormDeTeste form;
    form.SetBounds(100, 100, 400, 300);
    form.SetCaption(L"Formulário de teste");
    form.texto.SetBounds(10, 10, 200, 22);
    form.texto.SetText(L"inicial");
    form.caixa.SetBounds(10, 40, 200, 20);
    form.caixa.SetChecked(true);
    int cliques = 0;
    form.botao.SetBounds(10, 70, 80, 24);
    form.botao.OnClick = [&] { ++cliques; };
    // The windows appear only here, so everything set before this line must be copied into them.
    form.Show();
    ASSERT_NE(form.texto.Janela(), nullptr);

    wchar_t lido[64];
    GetWindowTextW(form.texto.Janela(), lido, 64);
    EXPECT_STREQ(lido, L"inicial");
    EXPECT_EQ(SendMessageW(form.caixa.Janela(), BM_GETCHECK, 0, 0), BST_CHECKED);

    // Text changed in the window itself, as typing would change it, must come back through Text().
    SetWindowTextW(form.texto.Janela(), L"digitado");
    EXPECT_EQ(form.texto.Text(), L"digitado");
    SendMessageW(form.caixa.Janela(), BM_CLICK, 0, 0);
    EXPECT_FALSE(form.caixa.Checked());
    SendMessageW(form.botao.Janela(), BM_CLICK, 0, 0);
    EXPECT_EQ(cliques, 1);

    form.botao.SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(form.botao.Janela()));
}

TEST(Controles, ModalTerminaPorBotaoEAtalhoChega) {
    FormDeTeste form;
    form.SetBounds(100, 100, 300, 200);
    form.botao.SetBounds(10, 10, 80, 24);
    form.botao.Default = true;
    form.botao.OnClick = [&] { form.SetModalResult(ui::mrOk); };
    int copias = 0;
    form.copiar.OnClick = [&] { ++copias; };
    // A person: presses Ctrl+C, then Enter.
    ui::Timer pessoa(50);
    int passo = 0;
    pessoa.OnTimer = [&] {
        HWND janela = form.Janela();
        // Ticks that come before ShowModal has made the window do nothing and leave passo at zero.
        if (!janela) return;
        SetForegroundWindow(janela);
        if (passo++ == 0) {
            MSG teclas[] = {{janela, WM_KEYDOWN, VK_CONTROL, 0, 0, {}}, {janela, WM_KEYDOWN, 'C', 0, 0, {}}};
            BYTE estado[256]{};
            // The high bit marks Ctrl as held, so the key handling sees Ctrl+C rather than a plain
            // C.
            estado[VK_CONTROL] = 0x80;
            SetKeyboardState(estado);
            for (MSG& tecla : teclas) PostMessageW(tecla.hwnd, tecla.message, tecla.wParam, 0);
        } else {
            BYTE estado[256]{};
            SetKeyboardState(estado);
            // Enter goes to the Default button, whose OnClick sets mrOk and ends ShowModal; the
            // timer is turned off so no more keys follow.
            PostMessageW(janela, WM_KEYDOWN, VK_RETURN, 0);
            pessoa.SetEnabled(false);
        }
    };
    pessoa.SetEnabled(true);
    EXPECT_EQ(form.ShowModal(), ui::mrOk);
    EXPECT_EQ(copias, 1);
}

}  // namespace
