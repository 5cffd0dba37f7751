/*
 * Asks Windows for the program's folder, the system folder, the current folder and the temporary
 * folder, and returns each ending with a backslash.
 */
#include "os/PastasEspeciais.h"

#include <windows.h>

#include <vector>

#include "os/Caminhos.h"

namespace os {

std::wstring PastaDoPrograma() {
    std::vector<wchar_t> nome(MAX_PATH);
    for (;;) {
        // A truncated name comes back with the full buffer length, so the buffer doubles from
        // MAX_PATH until the length fits.
        DWORD tamanho = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (tamanho < nome.size()) return ExtraiPasta(std::wstring(nome.data(), tamanho));
        nome.resize(nome.size() * 2);
    }
}

std::wstring PastaDoSistema() {
    wchar_t pasta[MAX_PATH];
    UINT tamanho = GetSystemDirectoryW(pasta, MAX_PATH);
    return ComBarraFinal(std::wstring(pasta, tamanho));
}

std::wstring PastaAtual() {
    // The first call gives the size including the terminator; the second gives the length without
    // it.
    DWORD tamanho = GetCurrentDirectoryW(0, nullptr);
    std::wstring pasta(tamanho, L'\0');
    pasta.resize(GetCurrentDirectoryW(tamanho, pasta.data()));
    return ComBarraFinal(pasta);
}

std::wstring PastaTemporaria() {
    wchar_t pasta[MAX_PATH + 1];
    DWORD tamanho = GetTempPathW(MAX_PATH + 1, pasta);
    return ComBarraFinal(std::wstring(pasta, tamanho));
}

}  // namespace os
