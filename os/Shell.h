#pragma once
#include <string>

namespace os {

// Path of a special shell folder (a CSIDL value), without a final backslash. Throws EOSError.
std::wstring PastaEspecial(int csidl);
// Saves a shell link to the target, working in the target's folder. Throws EOSError.
void SalvaAtalho(const std::wstring& arquivoLink, const std::wstring& alvo);
// Opens a document or program through the shell's "Open" verb, not waited for, its window shown
// with the show-window value (SW_*); an empty working folder leaves the choice to the shell.
bool AbreNoShell(const std::wstring& caminho, const std::wstring& pastaTrabalho = {}, int mostra = 1 /* SW_SHOWNORMAL */);

}  // namespace os
