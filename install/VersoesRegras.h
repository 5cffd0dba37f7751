#pragma once
// How a module's version is found in the lines of the package's version file and in the list of
// installed programs. Keys are matched case-sensitively anywhere in a line; the last matching line
// wins.
#include <string>
#include <vector>

namespace install {

// The version of the line "key:version": the text after the first colon up to the next one,
// trimmed; empty when no line holds the key.
std::wstring VersaoNoArquivoDeVersoes(const std::vector<std::wstring>& linhas, const std::wstring& sChave);

// The version in a display name, which the fiscal components' installers write as "spd" + key,
// "TecnoSpeed TI " + key or key, then a space and the version; "|" when no line names the key.
// "|" never equals a version read from the version file, not even an empty one, so a module that
// is not installed always counts as one to update.
std::wstring VersaoNosProgramasInstalados(const std::vector<std::wstring>& linhas, const std::wstring& sChave);

}  // namespace install
