#pragma once
// Programs that the compilation leaves directly in the compile output root, by file name. The
// compilation deletes them before a rebuild; the package refresh copies them into the package.
#include <array>
#include <string_view>

namespace release {

extern const std::array<std::wstring_view, 2> ProgramasCupom;
extern const std::array<std::wstring_view, 3> ProgramasAuxiliares;

}  // namespace release
