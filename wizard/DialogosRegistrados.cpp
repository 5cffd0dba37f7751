/*
 * Wraps the dialog service so that each display is also written to the installation log. Each of
 * the three calls forwards to interno_ and then logs what was shown. The program's own message
 * form is logged as an error or as information. Any other form is searched for its visible labels
 * and buttons. Its buttons' click handlers are wrapped for the length of the modal call, so that
 * the caption of the button pressed can be logged as the answer.
 */
#include "wizard/DialogosRegistrados.h"

#include <functional>
#include <utility>
#include <vector>

#include "dialogs/FmPergunta.h"
#include "ui/Button.h"
#include "ui/Container.h"
#include "ui/Form.h"
#include "ui/Label.h"

namespace wizard {

namespace {

// What a question form says and offers: the texts of its labels, its visible buttons.
void ColetaPergunta(const ui::Container& container, std::wstring& texto, std::vector<ui::Button*>& botoes) {
    // Searches depth first in the order Filhos() gives, and enters only visible containers, so
    // hidden parts of a form add no text and no buttons.
    for (ui::Controle* filho : container.Filhos()) {
        if (auto* rotulo = dynamic_cast<ui::Label*>(filho); rotulo && rotulo->Visible() && !rotulo->Caption().empty())
            texto += (texto.empty() ? L"" : L"\r") + rotulo->Caption();
        if (auto* botao = dynamic_cast<ui::Button*>(filho); botao && botao->Visible()) botoes.push_back(botao);
        if (auto* interno = dynamic_cast<ui::Container*>(filho); interno && interno->Visible())
            ColetaPergunta(*interno, texto, botoes);
    }
}

std::wstring TipoDaCaixa(UINT tipo) {
    // Only the icon bits pick the kind, so MB_YESNO | MB_ICONWARNING gives "Aviso", and a box with
    // no icon gives "Mensagem".
    switch (tipo & MB_ICONMASK) {
    case MB_ICONERROR:
        return L"Erro";
    case MB_ICONWARNING:
        return L"Aviso";
    case MB_ICONINFORMATION:
        return L"Informação";
    case MB_ICONQUESTION:
        return L"Pergunta";
    default:
        return L"Mensagem";
    }
}

std::wstring TextoDoBotao(int resposta) {
    switch (resposta) {
    case IDOK:
        return L"OK";
    case IDCANCEL:
        return L"Cancelar";
    case IDABORT:
        return L"Anular";
    case IDRETRY:
        return L"Repetir";
    case IDIGNORE:
        return L"Ignorar";
    case IDYES:
        return L"Sim";
    case IDNO:
        return L"Não";
    default:
        // Any other id, such as 0 or IDCLOSE, is logged as "nenhuma".
        return L"nenhuma";
    }
}

}  // namespace

// Members initialise in declaration order, so ui::Dialogos() is read into interno_ before troca_
// is built from this object.
DialogosRegistrados::DialogosRegistrados(install::RegistroInstalacao& registro)
    : registro_(registro), interno_(ui::Dialogos()), troca_(*this) {}

int DialogosRegistrados::MostraModal(ui::Form& form) {
    // The program's own message dialog: an error or a piece of information, OK only.
    if (auto* mensagem = dynamic_cast<dialogs::TfmPergunta*>(&form)) {
        // Only the exact caption "Erro" is logged as an error; every other caption of this form is
        // logged as information.
        registro_.Escreve(mensagem->Caption() == L"Erro" ? L"Erro" : L"Informação", mensagem->TextoParaCopiar());
        return interno_.MostraModal(form);
    }
    // A question: the button pressed is its answer, however it was pressed.
    std::wstring texto;
    std::vector<ui::Button*> botoes;
    ColetaPergunta(form, texto, botoes);
    std::wstring resposta = L"nenhuma";
    std::vector<std::function<void()>> originais;
    for (ui::Button* botao : botoes) {
        originais.push_back(botao->OnClick);
        // The original handler is captured by value and still runs, so the form behaves as before.
        // resposta is captured by reference and is valid only while this frame lives.
        botao->OnClick = [&resposta, botao, original = botao->OnClick] {
            resposta = botao->Caption();
            if (original) original();
        };
    }
    // The destructor puts every original handler back on any exit from this function, including an
    // exception from the modal call, so no wrapped handler outlives resposta.
    struct Restaura {
        std::vector<ui::Button*>& botoes;
        std::vector<std::function<void()>>& originais;
        ~Restaura() {
            for (size_t i = 0; i < botoes.size(); ++i) botoes[i]->OnClick = std::move(originais[i]);
        }
    } restaura{botoes, originais};
    const int resultado = interno_.MostraModal(form);
    // Logged only after the modal call returns. A form closed without a button, such as by the
    // window's close box, records "nenhuma".
    registro_.Escreve(L"Pergunta", texto + L"\rResposta: " + resposta);
    return resultado;
}

int DialogosRegistrados::CaixaMensagem(const std::wstring& texto, const std::wstring& titulo, UINT tipo) {
    const int resposta = interno_.CaixaMensagem(texto, titulo, tipo);
    // MB_OK is zero in the type bits, so only boxes that offer OK alone are logged by their icon
    // kind. MB_YESNO with IDYES logs "texto\rResposta: Sim".
    if ((tipo & MB_TYPEMASK) == MB_OK)
        registro_.Escreve(TipoDaCaixa(tipo), texto);
    else
        registro_.Escreve(L"Pergunta", texto + L"\rResposta: " + TextoDoBotao(resposta));
    return resposta;
}

std::optional<std::wstring> DialogosRegistrados::EscolhePasta(const std::wstring& titulo,
                                                              const std::wstring& pastaInicial) {
    std::optional<std::wstring> pasta = interno_.EscolhePasta(titulo, pastaInicial);
    // A cancelled choice is logged as "nenhuma pasta", and the empty optional is returned
    // unchanged.
    registro_.Escreve(L"Pergunta", titulo + L"\rResposta: " + (pasta ? *pasta : std::wstring(L"nenhuma pasta")));
    return pasta;
}

}  // namespace wizard
