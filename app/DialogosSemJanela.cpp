/*
 * Runs the dialogs of an unattended run without showing any of them. A modal form is settled by
 * clicking its own visible "Cancelar" or "Não" button. A message box gets the reply of its button
 * set that changes nothing, and the folder browser reports a cancel.
 */
#include "app/DialogosSemJanela.h"

#include "dialogs/FmPergunta.h"
#include "ui/Button.h"
#include "ui/Container.h"
#include "ui/Form.h"

namespace app {

namespace {

// Searches depth-first and does not enter a hidden container, so a button inside a hidden panel is
// never clicked.
ui::Button* BotaoVisivel(const ui::Container& container, const std::wstring& legenda) {
    for (ui::Controle* filho : container.Filhos()) {
        if (auto* botao = dynamic_cast<ui::Button*>(filho); botao && botao->Visible() && botao->Caption() == legenda)
            return botao;
        if (auto* interno = dynamic_cast<ui::Container*>(filho); interno && interno->Visible())
            if (ui::Button* achado = BotaoVisivel(*interno, legenda)) return achado;
    }
    return nullptr;
}

}  // namespace

int DialogosSemJanela::MostraModal(ui::Form& form) {
    if (dynamic_cast<dialogs::TfmPergunta*>(&form)) return ui::mrOk;
    // "Cancelar" is tried before "Não". The click runs the button's own handler, so the returned
    // result is whatever that handler left in the form.
    for (const wchar_t* resposta : {L"Cancelar", L"Não"}) {
        if (ui::Button* botao = BotaoVisivel(form, resposta)) {
            botao->Click();
            return form.ModalResult();
        }
    }
    return ui::mrCancel;
}

int DialogosSemJanela::CaixaMensagem(const std::wstring&, const std::wstring&, UINT tipo) {
    // MB_TYPEMASK keeps only the button set. Sets not listed here, such as OK/Cancel or
    // Yes/No/Cancel, get IDCANCEL.
    switch (tipo & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

std::optional<std::wstring> DialogosSemJanela::EscolhePasta(const std::wstring&, const std::wstring&) {
    return std::nullopt;
}

}  // namespace app
