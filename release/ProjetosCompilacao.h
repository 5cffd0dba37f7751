#pragma once
// The projects a release compiles, in compile order. Each entry is a compiler tag, ";" and the
// project file (".dpr" a program, ".dpk" a package) relative to the source tree (the setting
// sPastaFontes). Customer folders in the source tree may carry blanks that the compiled folders do
// not ("A B" compiles into "AB"), and a customer's second package may lie one folder deeper, in a
// folder named like the package.
#include <array>
#include <string_view>

namespace release {

extern const std::array<std::wstring_view, 36> ProjetosCompilacao;

}  // namespace release
