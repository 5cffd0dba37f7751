#pragma once
// The unattended installation: the options (app/OpcoesSilencioso.h) make an installation request
// over the wizard's opening probes and defaults, with the checks of its first and system pages; the
// wizard then runs that request as its installing page does, without any window. Every line of the log is printed as well. Returns the exit
// code (app/CodigosSaida.h).
#include <string>
#include <vector>

// argumentos: those after "-Silencioso".
int ExecutaSilencioso(const std::vector<std::wstring>& argumentos);
