#pragma once
// The text a run without windows prints for whoever started it. The program is a windowed one, so
// Windows gives it no console of its own: output redirected by the caller (a file, a pipe) is
// written there; otherwise the program attaches to the console of the process that started it
// (cmd), if any. Nothing is shown when there is neither.
#include <string>

namespace app {

void EscreveNaSaida(const std::wstring& linha);

}  // namespace app
