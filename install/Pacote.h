#pragma once
// The installer package: the folder "Arquivos" that the self-extracting installer unpacks beside
// the program.
#include <string>

namespace install {

// The package folder, ending with a backslash. Set once by the wizard when it opens; empty in the
// tool modes, so that package paths there are relative to the current folder.
extern std::wstring sPastaArquivos;
// The moment the wizard opened, "yyyy_mm_dd_hh_nn": names the backup folder of one run. Empty in
// the tool modes.
extern std::wstring sDataHora;

}  // namespace install
