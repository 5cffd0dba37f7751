#pragma once
// The dialog service of a run that nobody watches: nothing is shown and nobody is waited for.
// A message is taken as read (OK); a question gets the answer that changes nothing, "Cancelar",
// else "Não" (the question about files in use: "Cancelar", and the run stops with nothing
// touched); the folder browser is cancelled. The run's log records each one with its answer
// (wizard/DialogosRegistrados.h).
#include "ui/Dialogos.h"

namespace app {

class DialogosSemJanela : public ui::ServicoDialogos {
public:
    int MostraModal(ui::Form& form) override;
    int CaixaMensagem(const std::wstring& texto, const std::wstring& titulo, UINT tipo) override;
    std::optional<std::wstring> EscolhePasta(const std::wstring& titulo, const std::wstring& pastaInicial) override;
};

}  // namespace app
