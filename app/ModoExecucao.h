#pragma once
// The run mode comes from the first command-line argument alone: an exact, case-sensitive match
// with one of the four switches of the build workstation or with "-Silencioso" (the unattended
// installation); anything else is the wizard.
#include <string>
#include <vector>

namespace app {

enum class ModoExecucao {
    Assistente,
    CriarInstaladores,
    AtualizarCompilado,
    CriarArvoreCompilacao,
    ConfigurarInstaladores,
    Silencioso
};

// argumentos: the command-line arguments after the program's name.
ModoExecucao EscolheModo(const std::vector<std::wstring>& argumentos);

}  // namespace app
