#pragma once
// Where the versions come from: the package's version file and the list of installed programs
// that ProgCenso writes.
#include <optional>
#include <string>
#include <vector>

namespace install {

// The lines of the package's "Versão.txt" (in the package folder sPacote); without it, of the
// "Versao.txt" that an update archive puts beside the program (in sPrograma); without either, none. Read as ANSI unless a byte-order mark says UTF-8
// or UTF-16. Throws os::EOSError when the file exists but cannot be read.
std::vector<std::wstring> LeArquivoDeVersoes(const std::wstring& sPacote, const std::wstring& sPrograma);

// Runs ProgCenso.exe from the program's folder, waiting at most 5 s, then takes the lines of
// Lista.txt from the current folder and deletes the file. Empty when there is no list to read
// (no ProgCenso.exe, or it was still running when the wait ended).
std::optional<std::vector<std::wstring>> LeListaDoProgCenso();

// The installed programs, one display name per line: ProgCenso's list, then this program's own
// reading of the registry (whatever ProgCenso did: it may be missing, too slow, or unable to write
// its list), so most names appear twice.
std::vector<std::wstring> ListaDeProgramasInstalados();

}  // namespace install
