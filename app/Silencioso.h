#pragma once
// The unattended installation: the wizard's opening probes, its defaults and the checks of its
// first and system pages applied to the options (app/OpcoesSilencioso.h), then the same run as the
// installing page, without any window. Every line of the log is printed as well. Returns the exit
// code (app/CodigosSaida.h).
#include <string>
#include <vector>

// argumentos: those after "-Silencioso".
int ExecutaSilencioso(const std::vector<std::wstring>& argumentos);
