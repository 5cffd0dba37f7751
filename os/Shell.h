#pragma once
#include <string>

namespace os {

// Path of a special shell folder (a CSIDL value), without a final backslash. Throws os::EOSError.
std::wstring PastaEspecial(int csidl);
// Saves a shell link to the target, working in the target's folder. Throws os::EOSError.
void SalvaAtalho(const std::wstring& arquivoLink, const std::wstring& alvo);
// Opens a document or program through the shell's "Open" verb, not waited for, its window shown
// with the show-window value (SW_*); an empty working folder leaves the choice to the shell.
bool AbreNoShell(const std::wstring& caminho, const std::wstring& pastaTrabalho = {},
                 int mostra = 1 /* SW_SHOWNORMAL */);
// Starts a program as the signed-in user, not with this process's (elevated) rights: the desktop's
// own shell (explorer) is asked to open it, so it runs in the user's session with the user's token
// and environment. Where there is no such shell (no desktop, another shell, an error on the way)
// it opens as AbreNoShell does. Not waited for.
bool AbreComoUsuario(const std::wstring& programa, const std::wstring& pastaTrabalho, int mostra = 1 /* SW_SHOWNORMAL */);
// Opens the file's folder in the file manager (explorer.exe from the Windows folder) with the file
// selected, not waited for. Nothing of the file itself runs, unlike "Open" on a program.
bool MostraNaPasta(const std::wstring& arquivo);

}  // namespace os
