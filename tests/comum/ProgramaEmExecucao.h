#pragma once
// Whether some process runs a program of that file name (any case): what a test looks for after a
// run that must leave nothing running.
#include <windows.h>
#include <tlhelp32.h>

#include <stdexcept>
#include <string>

#include "os/Handle.h"

inline bool ProgramaEmExecucao(const std::wstring& nomeDoArquivo) {
    os::HandleKernel foto(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!foto) throw std::runtime_error("no process snapshot");
    PROCESSENTRY32W entrada{};
    entrada.dwSize = sizeof(entrada);
    for (BOOL ha = Process32FirstW(foto.get(), &entrada); ha; ha = Process32NextW(foto.get(), &entrada))
        if (CompareStringOrdinal(entrada.szExeFile, -1, nomeDoArquivo.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
    return false;
}
