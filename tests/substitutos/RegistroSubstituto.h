#pragma once
// How the installation stand-ins record what they were asked. Each call appends one line, in UTF-8,
// ending with LF, of three fields separated by tabs: the stand-in's own full path (the program or
// library as it was copied into a package or a system folder), its working folder and what it was
// asked (a program's whole command line; for a library, the entry point that was called). The line
// goes to the file named by the environment variable ORVANA_REGISTRO_INSTALACAO, so that a test
// sees every stand-in's calls in one file in the order they came; without it, to a file beside the
// stand-in named after it plus ".registro.txt" (Sistema.exe.registro.txt).
#include <windows.h>

#include <string>

inline void RegistraPedido(HMODULE modulo, const std::wstring& pedido) {
    wchar_t caminho[MAX_PATH], pasta[MAX_PATH], registro[MAX_PATH];
    DWORD tamanhoCaminho = GetModuleFileNameW(modulo, caminho, MAX_PATH);
    DWORD tamanhoPasta = GetCurrentDirectoryW(MAX_PATH, pasta);
    DWORD tamanhoRegistro = GetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", registro, MAX_PATH);
    std::wstring arquivo = tamanhoRegistro && tamanhoRegistro < MAX_PATH
                               ? std::wstring(registro, tamanhoRegistro)
                               : std::wstring(caminho, tamanhoCaminho) + L".registro.txt";
    std::wstring linha =
        std::wstring(caminho, tamanhoCaminho) + L'\t' + std::wstring(pasta, tamanhoPasta) + L'\t' + pedido;
    int tamanho =
        WideCharToMultiByte(CP_UTF8, 0, linha.data(), static_cast<int>(linha.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(tamanho), '\0');
    WideCharToMultiByte(CP_UTF8, 0, linha.data(), static_cast<int>(linha.size()), bytes.data(), tamanho, nullptr,
                        nullptr);
    bytes += '\n';
    HANDLE saida = CreateFileW(arquivo.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (saida == INVALID_HANDLE_VALUE) return;
    DWORD gravados = 0;
    WriteFile(saida, bytes.data(), static_cast<DWORD>(bytes.size()), &gravados, nullptr);
    CloseHandle(saida);
}
