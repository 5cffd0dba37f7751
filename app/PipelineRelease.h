#pragma once
// The build workstation's one-command release ("-CriarIntaladores"): the options dialog chooses the
// optional steps, then the steps run in their fixed order under the progress window and the tray
// icon, and the program ends with an exit code its scripts can read (app/CodigosSaida.h).
#include "release/OperacoesRelease.h"

// Runs the release on the forms FmOpcoes, FmStatus and fmInstalador, which must exist, and ends the
// program through EncerraAplicacao.
[[noreturn]] void ExecutaRelease(OperacoesRelease& operacoes);
