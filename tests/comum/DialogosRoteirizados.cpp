/*
 * Replaces the program's dialog service during tests. Each of the three dialog kinds appends an
 * ExibicaoRegistrada to exibidas, then takes its answer from the front of its own queue, or uses a
 * fixed answer when that queue is empty. Construction hands *this to troca_. The two free helpers
 * let a scripted modal answer press a form's button by its caption, the way a person would.
 */
#include "tests/comum/DialogosRoteirizados.h"

#include <stdexcept>

#include "ui/Form.h"

// Depth-first in the order Filhos gives, and the first match wins. A hidden container is never
// entered, so even a visible button inside it is not found.
ui::Button* AchaBotao(const ui::Container& container, const std::wstring& legenda) {
    for (ui::Controle* filho : container.Filhos()) {
        if (auto* botao = dynamic_cast<ui::Button*>(filho); botao && botao->Visible() && botao->Caption() == legenda)
            return botao;
        if (auto* interno = dynamic_cast<ui::Container*>(filho); interno && interno->Visible())
            if (ui::Button* achado = AchaBotao(*interno, legenda)) return achado;
    }
    return nullptr;
}

// Throws when no visible button has that caption. The result is whatever ModalResult holds after
// the click, so the button's own handler decides the answer.
int ClicaBotao(ui::Form& form, const std::wstring& legenda) {
    ui::Button* botao = AchaBotao(form, legenda);
    if (!botao) throw std::runtime_error("botão ausente");
    botao->Click();
    return form.ModalResult();
}

// troca_ receives *this while the object is still being built, so the service is in place before
// any test code runs.
DialogosRoteirizados::DialogosRoteirizados() : troca_(*this) {}

std::vector<std::wstring> DialogosRoteirizados::Textos() const {
    std::vector<std::wstring> textos;
    for (const auto& exibicao : exibidas)
        if (exibicao.tipo == ExibicaoRegistrada::Tipo::Caixa) textos.push_back(exibicao.texto);
    return textos;
}

// A modal form's caption is recorded both as its text and as its title. The script entry is moved
// out and popped before it runs, so a script that opens another modal form takes the next entry.
int DialogosRoteirizados::MostraModal(ui::Form& form) {
    exibidas.push_back({ExibicaoRegistrada::Tipo::Modal, form.Caption(), form.Caption()});
    if (respostasModais.empty()) return ui::mrOk;
    auto resposta = std::move(respostasModais.front());
    respostasModais.pop_front();
    return resposta(form);
}

// The MB_* flags are recorded so a test can check which buttons and icon were asked for.
int DialogosRoteirizados::CaixaMensagem(const std::wstring& texto, const std::wstring& titulo, UINT tipo) {
    exibidas.push_back({ExibicaoRegistrada::Tipo::Caixa, texto, titulo, tipo});
    if (respostasCaixa.empty()) return IDOK;
    int resposta = respostasCaixa.front();
    respostasCaixa.pop_front();
    return resposta;
}

// The starting folder is recorded in the text field. An empty queue and a scripted empty string
// both come back as nullopt, a cancelled choice.
std::optional<std::wstring> DialogosRoteirizados::EscolhePasta(const std::wstring& titulo,
                                                               const std::wstring& pastaInicial) {
    exibidas.push_back({ExibicaoRegistrada::Tipo::Pasta, pastaInicial, titulo});
    if (respostasPasta.empty()) return std::nullopt;
    std::wstring resposta = respostasPasta.front();
    respostasPasta.pop_front();
    if (resposta.empty()) return std::nullopt;
    return resposta;
}
