// The program's message dialog and the confirmation box, through the dialog service and as real
// windows driven by a simulated person.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "dialogs/Confirmacao.h"
#include "dialogs/FmPergunta.h"
#include "dialogs/Mensagens.h"
#include "os/AreaTransferencia.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "ui/Aplicacao.h"
#include "ui/Fonte.h"
#include "ui/Timer.h"

namespace {

// Splits on CRLF pairs only, so a lone CR or LF stays inside a line. The result always has at
// least one element: "a\r\nb" gives {"a", "b"}, "" gives {""}, and a trailing CRLF leaves an empty
// last line.
std::vector<std::wstring> Linhas(const std::wstring& texto) {
    std::vector<std::wstring> linhas;
    size_t inicio = 0;
    for (size_t fim; (fim = texto.find(L"\r\n", inicio)) != std::wstring::npos; inicio = fim + 2)
        linhas.push_back(texto.substr(inicio, fim - inicio));
    linhas.push_back(texto.substr(inicio));
    return linhas;
}

// Pixel width of the text in the default font, the same measure the wrapping is checked against.
int Largura(const std::wstring& texto) { return ui::MedeTexto(ui::Fonte{}, texto).cx; }

// 924 is the 1024-pixel test screen minus 100. The text grows word by word until it is at least
// three limits wide, so the wrap must produce three or more lines.
TEST(AjustaString, LimiteEhALarguraDaTelaMenos100) {
    ASSERT_EQ(ui::Aplicacao::LarguraTela(), 1024);  // the test display
    dialogs::TfmPergunta form;
    std::wstring palavra = L"palavra ";
    std::wstring texto;
    while (Largura(texto) < 3 * 924) texto += palavra;
    // AjustaString joins its lines with CRLF, which Linhas splits apart again.
    auto linhas = Linhas(form.AjustaString(texto));
    ASSERT_GE(linhas.size(), 3u);
    for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_LE(Largura(linhas[i]), 924) << os::ParaUtf8(linhas[i]);
        // A line ends only where the next word would not fit any more.
        if (i + 1 < linhas.size()) {
            EXPECT_GT(Largura(linhas[i] + L" palavra"), 924) << os::ParaUtf8(linhas[i]);
        }
    }
}

// 700 characters with no blank leave no word boundary, so the cut falls on a character.
TEST(AjustaString, SemEspacosCortaNoCaractereQueEstourou) {
    dialogs::TfmPergunta form;
    std::wstring texto(600, L'x');
    texto += std::wstring(100, L'y');
    auto pedacos = Linhas(form.AjustaString(texto));
    ASSERT_GE(pedacos.size(), 2u);
    std::wstring junto;
    for (size_t i = 0; i < pedacos.size(); ++i) {
        junto += pedacos[i];
        if (i + 1 == pedacos.size()) break;
        // Each piece but the last is wider than 924, yet fits without its final character, so the
        // cut comes right after the character that overflowed.
        EXPECT_GT(Largura(pedacos[i]), 924);
        EXPECT_LE(Largura(pedacos[i].substr(0, pedacos[i].size() - 1)), 924);
    }
    // Gluing the pieces back gives the input, so no character is dropped or doubled at a cut.
    EXPECT_EQ(junto, texto);
}

// Leading "b"s are added until the text is just over the limit, so exactly one break is expected.
// It comes at the last blank before "fim". The three blanks there vanish, while the leading blanks
// stay on the first line.
TEST(AjustaString, QuebraNoUltimoEspacoSemOEspacoEAparaAsPartes) {
    dialogs::TfmPergunta form;
    std::wstring longa(60, L'a');
    std::wstring texto = L"  inicio " + longa + L"   fim";
    while (Largura(texto) <= 924) texto.insert(0, L"b");
    auto linhas = Linhas(form.AjustaString(texto));
    ASSERT_EQ(linhas.size(), 2u) << os::ParaUtf8(linhas[0]) << "|" << os::ParaUtf8(linhas[1]) << "|" << Largura(texto);
    EXPECT_EQ(linhas[1], L"fim");
    // "   fim" is 6 characters, so the first line is the text with that tail removed.
    EXPECT_EQ(linhas[0], texto.substr(0, texto.size() - 6));
    // Text that already fits, including the empty string, comes back unchanged.
    EXPECT_EQ(form.AjustaString(L"curta"), L"curta");
    EXPECT_EQ(form.AjustaString(L""), L"");
}

// Runs the dialog's display with the scripted service; `olha` sees the form while it is shown.
void MostraRoteirizado(const std::function<void()>& mostra, const std::function<void(dialogs::TfmPergunta&)>& olha) {
    // While this object lives, modal displays take the queued responses in order instead of
    // showing a window.
    DialogosRoteirizados dialogos;
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        olha(static_cast<dialogs::TfmPergunta&>(form));
        return ClicaBotao(form, L"OK");
    });
    mostra();
    // The single response must have been used, proving the dialog was shown modally.
    EXPECT_TRUE(dialogos.respostasModais.empty());
}

TEST(MostraInformacao, PreparaODialogo) {
    std::wstring mensagem = L"Instalação concluída\r\ncom sucesso.";
    MostraRoteirizado([&] { dialogs::MostraInformacao(mensagem); },
                      [&](dialogs::TfmPergunta& form) {
                          EXPECT_EQ(form.Caption(), L"Informação");
                          EXPECT_TRUE(form.imgInformacao.Visible());
                          EXPECT_FALSE(form.imgErro.Visible());
                          EXPECT_TRUE(form.pnlInformacao.Visible());
                          EXPECT_FALSE(form.pnlPergunta.Visible());
                          EXPECT_EQ(form.lblInfo.Caption(), mensagem);
                          EXPECT_EQ(form.TextoParaCopiar(), mensagem);
                          // The button sits 10 pixels below the taller of the 32-pixel icon and
                          // the label. With an empty label that gives 10 + 32 = 42, the case
                          // tested below.
                          EXPECT_EQ(form.btnInfoOk.Top(), 10 + std::max(32, form.lblInfo.Height()));
                          // Centred on half the label's right edge: for a label at 50 with width
                          // 300, the button's centre is at 175.
                          EXPECT_EQ(form.btnInfoOk.Left(),
                                    (form.lblInfo.Left() + form.lblInfo.Width()) / 2 - form.btnInfoOk.Width() / 2);
                          // Centred on the screen once auto-size has settled its size.
                          EXPECT_EQ(form.Left(), 1024 / 2 - form.Width() / 2);
                          // 768 is the test screen's height, next to its width of 1024.
                          EXPECT_EQ(form.Top(), 768 / 2 - form.Height() / 2);
                      });
}

TEST(MostraInformacao, MensagemVaziaPoeOBotaoEm42) {
    MostraRoteirizado([] { dialogs::MostraInformacao(L""); },
                      [](dialogs::TfmPergunta& form) {
                          EXPECT_EQ(form.lblInfo.Caption(), L"");
                          EXPECT_EQ(form.btnInfoOk.Top(), 42);
                      });
}

TEST(MostraErro, MostraENaoRetorna) {
    // Set only if MostraErro returned, which it must not do.
    bool continuou = false;
    MostraRoteirizado(
        [&] {
            EXPECT_THROW(
                {
                    dialogs::MostraErro(L"Falha ao copiar");
                    continuou = true;
                },
                os::EAbort);
        },
        [](dialogs::TfmPergunta& form) {
            EXPECT_EQ(form.Caption(), L"Erro");
            EXPECT_TRUE(form.imgErro.Visible());
            EXPECT_FALSE(form.imgInformacao.Visible());
        });
    EXPECT_FALSE(continuou);
    // With no queued response the error still aborts, and the abort's message is checked here.
    try {
        DialogosRoteirizados dialogos;
        dialogs::MostraErro(L"x");
    } catch (const os::Exception& erro) {
        EXPECT_EQ(erro.Mensagem(), L"Operation aborted");
    }
}

// The display itself throws. Its error text goes to the plain message box that the scripted
// service records, and MostraErro still aborts.
TEST(MostraErro, ErroDuranteAExibicaoVaiParaACaixaSimples) {
    DialogosRoteirizados dialogos;
    dialogos.respostasModais.push_back([](ui::Form&) -> int { throw os::Exception(L"sem memória de vídeo"); });
    EXPECT_THROW(dialogs::MostraErro(L"qualquer"), os::EAbort);
    EXPECT_EQ(dialogos.Textos(), std::vector<std::wstring>{L"sem memória de vídeo"});
}

// Window messages run while a message is on screen; one of their handlers may show another message.
// It gets a dialog of its own, and the one below keeps its text and answers as before.
TEST(MostraInformacao, MensagemDuranteOutraTemDialogoProprio) {
    // Responses are taken in order. The first one opens an error while the information dialog is
    // still up, and that nested display consumes the second response.
    DialogosRoteirizados dialogos;
    const dialogs::TfmPergunta* interno = nullptr;
    std::wstring textoDepois, legendaDepois;
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        auto& externo = static_cast<dialogs::TfmPergunta&>(form);
        // Runs the nested display to completion before the outer form is inspected again.
        dialogs::ExibeErro(L"segunda");
        textoDepois = externo.TextoParaCopiar();
        legendaDepois = externo.lblInfo.Caption();
        // Here interno already points at the nested form, which must be a separate object from the
        // outer one.
        EXPECT_NE(interno, &externo);
        return ClicaBotao(form, L"OK");
    });
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        interno = static_cast<dialogs::TfmPergunta*>(&form);
        EXPECT_EQ(interno->TextoParaCopiar(), L"segunda");
        return ClicaBotao(form, L"OK");
    });
    dialogs::MostraInformacao(L"primeira");
    EXPECT_TRUE(dialogos.respostasModais.empty());
    EXPECT_EQ(textoDepois, L"primeira");
    EXPECT_EQ(legendaDepois, L"primeira");
    // The record keeps displays in the order they started: the outer one first, even though it
    // finished last.
    ASSERT_EQ(dialogos.exibidas.size(), 2u);
    EXPECT_EQ(dialogos.exibidas[0].titulo, L"Informação");
    EXPECT_EQ(dialogos.exibidas[1].titulo, L"Erro");
}

// A click activation leaves the timer off, while a plain activation starts it. Starting with Tag
// at 2, the first tick keeps it running and the second stops it and resets Tag to 0.
TEST(FmPergunta, TimerDeFrenteSoComAtivacaoSimples) {
    dialogs::TfmPergunta form;
    form.WMActivate(WA_CLICKACTIVE);
    EXPECT_FALSE(form.tmr1.Enabled());
    form.WMActivate(WA_ACTIVE);
    EXPECT_TRUE(form.tmr1.Enabled());
    form.tmr1.Tag = 2;
    form.tmr1Timer();
    EXPECT_TRUE(form.tmr1.Enabled());
    form.tmr1Timer();
    EXPECT_FALSE(form.tmr1.Enabled());
    EXPECT_EQ(form.tmr1.Tag, 0);
}

// A simulated person working on whatever window is active, one step per tick.
class Pessoa {
public:
    // Steps run one per timer tick against the active window. A tick with no active window, or
    // after the last step, does nothing, so each step waits until a dialog is up.
    explicit Pessoa(std::vector<std::function<void(HWND)>> passos) : passos_(std::move(passos)) {
        timer_.OnTimer = [this] {
            HWND ativa = GetActiveWindow();
            if (!ativa || proximo_ >= passos_.size()) return;
            passos_[proximo_++](ativa);
        };
        timer_.SetEnabled(true);
    }

    // Replaces the whole keyboard state, so only Ctrl (high bit 0x80) reads as held, and no key
    // from an earlier call stays down.
    static void Tecla(HWND janela, UINT tecla, bool ctrl = false) {
        BYTE estado[256]{};
        if (ctrl) estado[VK_CONTROL] = 0x80;
        SetKeyboardState(estado);
        // Posts to the focused control when there is one, so the key reaches the control that
        // handles it.
        PostMessageW(GetFocus() ? GetFocus() : janela, WM_KEYDOWN, tecla, 0);
    }

private:
    std::vector<std::function<void(HWND)>> passos_;
    size_t proximo_ = 0;
    ui::Timer timer_{150};
};

// A 400-character word forces the label to wrap on screen. The clipboard starts as "antes", so a
// copy that never happened fails the check below.
TEST(MostraInformacao, JanelaRealCopiaComCtrlCOTextoSemQuebras) {
    std::wstring mensagem(400, L'z');
    mensagem += L" fim da mensagem";
    os::CopiaParaAreaTransferencia(L"antes");
    HWND janelaVista = nullptr;
    Pessoa pessoa({[&](HWND janela) {
                       janelaVista = janela;
                       Pessoa::Tecla(janela, 'C', true);
                   },
                   [](HWND janela) { Pessoa::Tecla(janela, VK_RETURN); }});
    dialogs::MostraInformacao(mensagem);
    ASSERT_NE(janelaVista, nullptr);
    EXPECT_EQ(os::TextoDaAreaTransferencia(), mensagem);
    // Closing the dialog only hides its window; the dialog itself goes with the display.
    EXPECT_FALSE(IsWindow(janelaVista));
}

// Buttons are ordered by their left edge, so the list shows what the screen shows.
TEST(Pergunta, BotoesNaOrdemDaPlataformaEResposta) {
    DialogosRoteirizados dialogos;
    std::vector<std::wstring> ordem;
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        EXPECT_EQ(form.Caption(), L"Confirmação");
        EXPECT_FALSE(form.SystemMenu);
        std::vector<std::pair<int, std::wstring>> botoes;
        for (ui::Controle* filho : form.Filhos())
            if (auto* botao = dynamic_cast<ui::Button*>(filho)) botoes.emplace_back(botao->Left(), botao->Caption());
        std::sort(botoes.begin(), botoes.end());
        for (auto& [x, legenda] : botoes) ordem.push_back(legenda);
        // Clicking by caption makes Pergunta return that caption.
        return ClicaBotao(form, L"Três");
    });
    // Captions 1..3 land on OK, Cancel, Abort; the screen shows OK, Cancel, Abort in that order.
    EXPECT_EQ(dialogs::Pergunta(L"Continuar?", {L"Um", L"Dois", L"Três"}), L"Três");
    EXPECT_EQ(ordem, (std::vector<std::wstring>{L"Um", L"Dois", L"Três"}));

    // Six captions: the sixth is "Yes", shown first.
    ordem.clear();
    // Only the leftmost button is recorded. With six captions it must be the sixth one.
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        std::vector<std::pair<int, std::wstring>> botoes;
        for (ui::Controle* filho : form.Filhos())
            if (auto* botao = dynamic_cast<ui::Button*>(filho)) botoes.emplace_back(botao->Left(), botao->Caption());
        std::sort(botoes.begin(), botoes.end());
        ordem.push_back(botoes.front().second);
        return ClicaBotao(form, L"c1");
    });
    EXPECT_EQ(dialogs::Pergunta(L"?", {L"c1", L"c2", L"c3", L"c4", L"c5", L"c6"}), L"c1");
    EXPECT_EQ(ordem, std::vector<std::wstring>{L"c6"});
}

// Both dialogs must be owned by the form that is shown while they are asked.
TEST(Pergunta, PertenceAJanelaParaQualPergunta) {
    ui::Form assistente;
    assistente.SetCaption(L"Assistente");
    assistente.SetBounds(10, 10, 300, 200);
    assistente.Show();
    HWND donoDaPergunta = nullptr;
    HWND donoDaMensagem = nullptr;
    // The first step answers the question and the second closes the message, each after recording
    // the owner of the active window.
    Pessoa pessoa({[&](HWND janela) {
                       donoDaPergunta = GetWindow(janela, GW_OWNER);
                       Pessoa::Tecla(janela, VK_RETURN);
                   },
                   [&](HWND janela) {
                       donoDaMensagem = GetWindow(janela, GW_OWNER);
                       Pessoa::Tecla(janela, VK_RETURN);
                   }});
    EXPECT_EQ(dialogs::Pergunta(L"Deseja realmente cancelar a instalação?", {L"Sim", L"Não"}), L"Sim");
    dialogs::MostraInformacao(L"Processo concluído com sucesso.");
    EXPECT_EQ(donoDaPergunta, assistente.Janela());
    EXPECT_EQ(donoDaMensagem, assistente.Janela());
}

// Enter chooses the first caption. Esc chooses the last one, which with a single button is that
// button.
TEST(Pergunta, JanelaRealEnterEEsc) {
    struct Caso {
        std::vector<std::wstring> legendas;
        UINT tecla;
        std::wstring esperado;
    };
    for (const Caso& caso : {Caso{{L"Sim", L"Não"}, VK_RETURN, L"Sim"}, Caso{{L"Sim", L"Não"}, VK_ESCAPE, L"Não"},
                             Caso{{L"Entendi"}, VK_ESCAPE, L"Entendi"}}) {
        // A fresh person for each case, so no step is left over from the previous case.
        Pessoa pessoa({[&](HWND janela) { Pessoa::Tecla(janela, caso.tecla); }});
        EXPECT_EQ(dialogs::Pergunta(L"Deseja realmente cancelar a instalação?", caso.legendas), caso.esperado);
    }
}

}  // namespace
