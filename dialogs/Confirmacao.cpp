/*
 * Builds the confirmation box as a modal form in code. CaixaConfirmacao makes one button per
 * caption in the fixed screen order, lays them out in a centred row under the icon and the text,
 * and records the caption of the button clicked. Pergunta shows the box modally and returns that
 * caption; the box is destroyed when Pergunta returns.
 */
#include "dialogs/Confirmacao.h"

#include <algorithm>
#include <array>
#include <memory>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Picture.h"

namespace dialogs {

namespace {

// The standard confirmation box: question icon, the message, and the buttons in the platform's
// fixed order. Caption k goes on the k-th button of the list of standard buttons.
enum class BotaoPadrao { Ok, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll };
// Left-to-right screen order, while the enum's numbering is each caption's position in the list.
// With six captions (indices 0 to 5) the row shows caption 5 (Yes) first, followed by captions 0
// to 4.
constexpr std::array kOrdemNaTela{BotaoPadrao::Yes,     BotaoPadrao::No,      BotaoPadrao::Ok,     BotaoPadrao::Cancel,
                                  BotaoPadrao::Abort,   BotaoPadrao::Retry,   BotaoPadrao::Ignore, BotaoPadrao::All,
                                  BotaoPadrao::NoToAll, BotaoPadrao::YesToAll};
// Captions after the tenth get no button.
constexpr size_t kMaximoBotoes = 10;
constexpr int kMargem = 8, kLarguraMinimaBotao = 75, kAlturaBotao = 25, kEspacoBotoes = 4;

class CaixaConfirmacao : public ui::Form {
public:
    CaixaConfirmacao(const std::wstring& mensagem, const std::vector<std::wstring>& legendas) {
        SetCaption(L"Confirmação");
        BorderStyle = ui::Borda::Dialogo;
        SystemMenu = false;  // no close box: only an answer closes it
        MinimizeBox = MaximizeBox = false;
        Centralizado = true;
        icone_.SetBounds(kMargem + 8, kMargem + 8, 32, 32);
        texto_.SetBounds(icone_.Left() + 32 + 12, kMargem + 8, 0, 0);
        texto_.SetCaption(mensagem);

        size_t quantos = std::min(legendas.size(), kMaximoBotoes);
        for (BotaoPadrao tipo : kOrdemNaTela) {
            auto indice = static_cast<size_t>(tipo);
            // A type whose index is not below the caption count is skipped, so only the first
            // quantos captions get buttons.
            if (indice >= quantos) continue;
            auto botao = std::make_unique<ui::Button>(this);
            botao->SetCaption(legendas[indice]);
            // Only the Ok type, that is the first caption, is the default button, so Enter answers
            // with it.
            botao->Default = tipo == BotaoPadrao::Ok;
            // Esc answers with Cancel, or with the only button there is.
            botao->Cancel = tipo == BotaoPadrao::Cancel || quantos == 1;
            // Each button keeps its own copy of its caption; any click stores it and ends the
            // modal loop with mrOk, whichever button it was.
            botao->OnClick = [this, legenda = legendas[indice]] {
                resposta_ = legenda;
                SetModalResult(ui::mrOk);
            };
            botoes_.push_back(std::move(botao));
        }
        Dispoe();
    }

    const std::wstring& Resposta() const { return resposta_; }

private:
    void Dispoe() {
        // The row starts 16 pixels below whichever of the icon and the text reaches lower.
        int topoBotoes = std::max(icone_.Top() + icone_.Height(), texto_.Top() + texto_.Height()) + 16;
        int larguraBotoes = 0;
        for (auto& botao : botoes_) {
            int largura =
                std::max(kLarguraMinimaBotao, static_cast<int>(ui::MedeTexto(botao->Font(), botao->Caption()).cx) + 16);
            botao->SetBounds(0, topoBotoes, largura, kAlturaBotao);
            larguraBotoes += largura + kEspacoBotoes;
        }
        // The loop also added a gap after the last button; taking it off gives the row's true
        // width. Two 75-pixel buttons give 2×(75+4)−4 = 154.
        larguraBotoes -= kEspacoBotoes;
        // The box is as wide as the text with its margin or as the row with 16 on each side,
        // whichever is more. For a 154 row that is at least 186, and the row then starts at
        // (186−154)/2 = 16.
        int largura = std::max(texto_.Left() + texto_.Width() + kMargem + 8, larguraBotoes + 2 * (kMargem + 8));
        int x = (largura - larguraBotoes) / 2;
        for (auto& botao : botoes_) {
            botao->SetLeft(x);
            x += botao->Width() + kEspacoBotoes;
        }
        SetClientSize(largura, topoBotoes + kAlturaBotao + kMargem + 4);
    }

    ui::Picture icone_{this, IDI_QUESTION};
    ui::Label texto_{this};
    std::vector<std::unique_ptr<ui::Button>> botoes_;
    std::wstring resposta_;
};

}  // namespace

// With no close box, ShowModal returns only after a button has set the modal result, so Resposta
// holds the caption that was clicked.
std::wstring Pergunta(const std::wstring& mensagem, const std::vector<std::wstring>& botoes) {
    CaixaConfirmacao caixa(mensagem, botoes);
    caixa.ShowModal();
    return caixa.Resposta();
}

}  // namespace dialogs
