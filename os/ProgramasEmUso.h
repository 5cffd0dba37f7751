#pragma once
// Which programs hold files open, as the system's Restart Manager tells it.
#include <string>
#include <vector>

namespace os {

// The names of the programs that hold any of the files, each once; empty when the system cannot
// tell (no Restart Manager, or it does not know).
std::vector<std::wstring> ProgramasQueUsam(const std::vector<std::wstring>& arquivos);

}  // namespace os
