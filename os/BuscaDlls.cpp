#include "os/BuscaDlls.h"

#include <windows.h>

#include "os/ErroSistema.h"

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

HandleBiblioteca CarregaDllDoSistema(const std::wstring& nome) {
    HandleBiblioteca dll(LoadLibraryExW(nome.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // A Windows 7 without KB2533623 refuses the flag as an invalid parameter: there the full path in
    // the system folder does the same (the DLL's own imports are then looked for in its folder first).
    if (!dll && GetLastError() == ERROR_INVALID_PARAMETER) {
        wchar_t sistema[MAX_PATH];
        UINT tamanho = GetSystemDirectoryW(sistema, MAX_PATH);
        if (tamanho == 0 || tamanho >= MAX_PATH) LancaErroSistema(L"Pasta do sistema");
        const std::wstring caminho = std::wstring(sistema, tamanho) + L"\\" + nome;
        dll.reset(LoadLibraryExW(caminho.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    }
    if (!dll) LancaErroSistema(L"Falha ao carregar " + nome + L" da pasta do sistema");
    return dll;
}

}  // namespace os
