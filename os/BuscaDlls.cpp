#include "os/BuscaDlls.h"

#include <windows.h>

namespace os {

void RestringeBuscaDeDllsAoSistema() {
    // Present since Windows 8, and on Windows 7 with its update KB2533623; looked up so that a
    // Windows 7 without it still starts, with at least the current folder out of the search.
    using Funcao = BOOL(WINAPI*)(DWORD);
    HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    auto restringe =
        kernel32
            ? reinterpret_cast<Funcao>(reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")))
            : nullptr;
    if (restringe) restringe(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetDllDirectoryW(L"");
}

}  // namespace os
