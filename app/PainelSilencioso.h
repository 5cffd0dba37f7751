#pragma once
// The engine's panel of an unattended run: nobody reads a window, so every status line, message and
// question becomes a line of the run's log (which the unattended mode prints as well). A question gets
// the answer that changes nothing: "Cancelar", else "Não", else its last answer.
#include <string>
#include <vector>

#include "install/ExecucaoDoPedido.h"

namespace app {

class PainelSilencioso : public install::PainelDaExecucao {
public:
    using install::PainelDaExecucao::PainelDaExecucao;
    // A file's own status line stays off the log: the line of its copy follows.
    void MostraCopia(const std::wstring&, const std::wstring&, const std::wstring&) override {}
    void Mensagem(install::TipoMensagem tipo, const std::wstring& sTexto) override;
    std::wstring Pergunta(const std::wstring& sTexto, const std::vector<std::wstring>& botoes) override;
    // No window to let answer.
    void Prossegue() override {}
};

}  // namespace app
