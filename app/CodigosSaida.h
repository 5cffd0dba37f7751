#pragma once
// Exit codes of Instalador_Orvana. The wizard always ends with 0; the build workstation's modes and
// the unattended installation tell their scripts how the run went.
#include "install/Execucao.h"

namespace app {

constexpr int kSaidaConcluida = 0;     // every step that was chosen ran
constexpr int kSaidaFalha = 1;         // a step failed: its error was shown (box or tray balloon)
constexpr int kSaidaInterrompida = 3;  // the maker chose "Cancelar" in the options or "Abortar" in the tray
// The unattended installation (-Silencioso) ends with 0 when it is done, or with one of these:
constexpr int kSaidaArgumentosInvalidos = 4;  // an unknown or malformed option: nothing was looked at
constexpr int kSaidaValidacaoRecusada =
    5;                                // the package or a check of the wizard refused the choices: nothing installed
constexpr int kSaidaPassoFalhou = 6;  // a step of the installation failed, or files were left uncopied
constexpr int kSaidaEmUso = 7;        // another build-tool run of this workstation had not ended yet
// The unattended restore (-Silencioso -Restaurar) ends with 0 when the run was undone, or with:
constexpr int kSaidaRestauracaoRecusada = 8;    // no journal, a damaged one or incomplete backups: nothing touched
constexpr int kSaidaRestauracaoIncompleta = 9;  // something could not be put back or removed: run it again

// The code of a run an operation below this program's entry ended itself.
constexpr int CodigoDeSaida(install::FimDaExecucao fim) {
    switch (fim) {
    case install::FimDaExecucao::Concluida:
        return kSaidaConcluida;
    case install::FimDaExecucao::Interrompida:
        return kSaidaInterrompida;
    case install::FimDaExecucao::Falha:
        break;
    }
    return kSaidaFalha;
}

}  // namespace app
