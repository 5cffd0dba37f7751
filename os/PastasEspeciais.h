#pragma once
// The folders a program finds by asking Windows, each ending with a backslash.
#include <string>

namespace os {

std::wstring PastaDoPrograma();  // folder of the running program
// The system folder (System32): system tools are started from here.
std::wstring PastaDoSistema();
std::wstring PastaAtual();
std::wstring PastaTemporaria();

}  // namespace os
