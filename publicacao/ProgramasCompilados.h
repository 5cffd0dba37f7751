#pragma once
// Programs the maker compiles that lie directly in the compile output folder.
#include <array>
#include <string_view>

// The receipt-printer program in its two variants.
inline constexpr std::array<std::wstring_view, 2> ProgramasCupom{L"CupomDFW.exe", L"Cupom.exe"};
// The SMS agent and its message program, then the backup program.
inline constexpr std::array<std::wstring_view, 3> ProgramasAuxiliares{L"OrvAgent.exe", L"OrvMessage.exe",
                                                                      L"OrvBackup.exe"};
