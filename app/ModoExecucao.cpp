/*
 * Picks the run mode from the first command-line argument alone, comparing it exactly with a fixed
 * table. With no arguments, or no match, the mode is the wizard, and the later arguments are left
 * to the mode that was chosen.
 */
#include "app/ModoExecucao.h"

#include <utility>

namespace app {

ModoExecucao EscolheModo(const std::vector<std::wstring>& argumentos) {
    if (argumentos.empty()) return ModoExecucao::Assistente;
    // The switches are spelled as the build scripts have always called them ("Intaladores").
    static const std::pair<const wchar_t*, ModoExecucao> kChaves[] = {
        {L"-CriarIntaladores", ModoExecucao::CriarInstaladores},
        {L"-AtualizarCompilado", ModoExecucao::AtualizarCompilado},
        {L"-CriarArvoreCompilacao", ModoExecucao::CriarArvoreCompilacao},
        {L"-ConfigurarIntaladores", ModoExecucao::ConfigurarInstaladores},
        {L"-Silencioso", ModoExecucao::Silencioso},
    };
    // The match is exact and case-sensitive, so "-silencioso" starts the wizard.
    for (const auto& [chave, modo] : kChaves)
        if (argumentos.front() == chave) return modo;
    return ModoExecucao::Assistente;
}

}  // namespace app
