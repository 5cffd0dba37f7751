#pragma once
// Every modal display of a run goes into its installation log as well: warnings, errors and
// information with their text, questions with the answer given. Wraps the dialog service in place
// when made, and puts it back when it goes.
#include "install/RegistroInstalacao.h"
#include "ui/Dialogos.h"

namespace wizard {

class DialogosRegistrados : public ui::ServicoDialogos {
public:
    explicit DialogosRegistrados(install::RegistroInstalacao& registro);

    int MostraModal(ui::Form& form) override;
    int CaixaMensagem(const std::wstring& texto, const std::wstring& titulo, UINT tipo) override;
    std::optional<std::wstring> EscolhePasta(const std::wstring& titulo, const std::wstring& pastaInicial) override;

private:
    install::RegistroInstalacao& registro_;
    ui::ServicoDialogos& interno_;
    ui::TrocaDialogos troca_;
};

}  // namespace wizard
