#pragma once
// The unattended installation: the options (app/OpcoesSilencioso.h) make an installation request
// over what the package offers (install/OfertaDoPacote.h) and the wizard's defaults, with the checks
// of its first and system pages; the engine then runs that request as the wizard's installing page
// does, reporting to a panel that writes the log. No form and no window is made. Every line of the
// log is printed as well. Returns the exit code (app/CodigosSaida.h).
#include <string>
#include <vector>

namespace app {

// argumentos: those after "-Silencioso".
int ExecutaSilencioso(const std::vector<std::wstring>& argumentos);

}  // namespace app
