#include "release/ProgramasCompilados.h"

namespace release {

// The receipt-printer program in its two variants.
const std::array<std::wstring_view, 2> ProgramasCupom = {L"CupomDFW.exe", L"Cupom.exe"};
// The SMS agent, the message program and the backup program.
const std::array<std::wstring_view, 3> ProgramasAuxiliares = {L"OrvAgent.exe", L"OrvMessage.exe", L"OrvBackup.exe"};

}  // namespace release
