#pragma once
// A dialog service for tests: records every display and answers from a script instead of waiting
// for a person. Installed for as long as the object lives.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Container.h"
#include "ui/Dialogos.h"

// The visible button with that caption anywhere inside the container, or null.
ui::Button* AchaBotao(const ui::Container& container, const std::wstring& legenda);
// Clicks it as a person would and returns the form's modal result (for scripted modal answers).
int ClicaBotao(ui::Form& form, const std::wstring& legenda);

struct ExibicaoRegistrada {
    enum class Tipo { Modal, Caixa, Pasta } tipo;
    std::wstring texto;  // the message box text, or the modal form's caption
    std::wstring titulo;
    unsigned flags = 0;  // MB_* of a message box
};

class DialogosRoteirizados : public ui::ServicoDialogos {
public:
    DialogosRoteirizados();

    // What a modal form does when shown (click a button, read its controls...); returns the modal
    // result. Without a script entry the form answers mrOk.
    std::deque<std::function<int(ui::Form&)>> respostasModais;
    std::deque<int> respostasCaixa;           // IDOK when empty
    std::deque<std::wstring> respostasPasta;  // empty text = cancelled

    std::vector<ExibicaoRegistrada> exibidas;
    std::vector<std::wstring> Textos() const;  // the texts of the message boxes, in order

    int MostraModal(ui::Form& form) override;
    int CaixaMensagem(const std::wstring& texto, const std::wstring& titulo, UINT tipo) override;
    std::optional<std::wstring> EscolhePasta(const std::wstring& titulo, const std::wstring& pastaInicial) override;

private:
    ui::TrocaDialogos troca_;
};
