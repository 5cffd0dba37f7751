#pragma once
// The census of the programs registered for uninstallation. ProgCenso writes it into Lista.txt;
// the installer reads the file and then takes the census again itself.
#include <optional>
#include <string>
#include <vector>

namespace progcenso {

// The key of registered uninstallers under HKEY_LOCAL_MACHINE.
inline constexpr wchar_t UNINST_PATH[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// ProgCenso's output, in its current folder.
inline constexpr wchar_t ARQUIVO_LISTA[] = L"Lista.txt";

// The display names of the uninstall entries in the 64-bit view, one per sub-key in the registry's
// order, duplicates kept. An entry is left out when its "DisplayName" is missing or empty, when it
// cannot be opened, and when its "DisplayName" or "UninstallString" is not text (a broken installer
// leaves a number or binary data there: the entry is passed over and the walk goes on). Empty (no
// list at all) when the uninstall key cannot be opened. Throws os::EOSError when the key cannot be listed.
std::optional<std::vector<std::wstring>> LeProgramasInstalados();

}  // namespace progcenso
