#pragma once
// What the program does once started: choose the run mode, create the forms that mode needs in
// its order (the first becomes the main form) and run it.
#include <string>
#include <vector>

#include "app/CodigosSaida.h"
#include "app/ModoExecucao.h"

namespace app {

// The named mutex that keeps two runs of the build tools (-CriarIntaladores, -AtualizarCompilado,
// -CriarArvoreCompilacao) from running at once on one workstation.
constexpr wchar_t kExclusaoFerramentas[] = L"Global\\InstaladorOrvana.FerramentasDeCompilacao";

void CriaFormularios(ModoExecucao modo);
// Runs the mode; returns the exit code of a tool mode (app/CodigosSaida.h). The wizard and the
// release end the process themselves.
int ExecutaModo(ModoExecucao modo);

}  // namespace app
