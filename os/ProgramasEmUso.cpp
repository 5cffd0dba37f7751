/*
 * Asks the system's Restart Manager which processes hold any of the given files. It loads
 * rstrtmgr.dll and resolves four functions, starts a session, registers every file as a resource
 * and lists the affected processes, growing its buffer until the list fits. It returns each
 * non-empty application name once, in the order first seen. Any failure on the way gives an empty
 * list rather than an exception, and once the session has started it is ended on every return.
 */
#include "os/ProgramasEmUso.h"

#include <windows.h>
#include <restartmanager.h>

#include <algorithm>
#include <optional>

#include "os/BibliotecaDoSistema.h"
#include "os/ErroSistema.h"

namespace os {

std::vector<std::wstring> ProgramasQueUsam(const std::vector<std::wstring>& arquivos) {
    // With no files, it returns before the DLL is loaded or a session opened.
    if (arquivos.empty()) return {};
    // The Restart Manager's DLL, from the system folder; loaded only when a file is found in use.
    decltype(&::RmStartSession) inicia = nullptr;
    decltype(&::RmRegisterResources) registra = nullptr;
    decltype(&::RmGetList) lista = nullptr;
    decltype(&::RmEndSession) encerra = nullptr;
    std::optional<BibliotecaDoSistema> rm;
    try {
        rm.emplace(L"rstrtmgr.dll");
        rm->Resolve(inicia, "RmStartSession");
        rm->Resolve(registra, "RmRegisterResources");
        rm->Resolve(lista, "RmGetList");
        rm->Resolve(encerra, "RmEndSession");
    } catch (const EOSError&) {
        // A missing DLL or function means the system cannot tell, so the result is an empty list,
        // not an error.
        return {};
    }

    DWORD sessao = 0;
    WCHAR chave[CCH_RM_SESSION_KEY + 1]{};
    if (inicia(&sessao, 0, chave) != ERROR_SUCCESS) return {};
    // Built only after RmStartSession succeeded, so its destructor ends exactly that session on
    // every return below, failed registration or listing included.
    struct Fim {
        decltype(RmEndSession)* encerra;
        DWORD sessao;
        ~Fim() { encerra(sessao); }
    } fim{encerra, sessao};

    std::vector<LPCWSTR> nomes;
    // The pointers point into the caller's strings, which live until this call returns.
    for (const auto& arquivo : arquivos) nomes.push_back(arquivo.c_str());
    if (registra(sessao, static_cast<UINT>(nomes.size()), nomes.data(), 0, nullptr, 0, nullptr) != ERROR_SUCCESS)
        return {};
    // Starts with room for 8 processes; when ERROR_MORE_DATA puts, say, 11 in necessarios, the
    // buffer grows to 11 and the list is asked for again.
    std::vector<RM_PROCESS_INFO> processos(8);
    for (;;) {
        UINT necessarios = 0;
        auto quantos = static_cast<UINT>(processos.size());
        DWORD motivos = 0;
        DWORD resultado = lista(sessao, &necessarios, &quantos, processos.data(), &motivos);
        if (resultado == ERROR_MORE_DATA) {
            processos.resize(necessarios);
            continue;
        }
        if (resultado != ERROR_SUCCESS) return {};
        std::vector<std::wstring> programas;
        for (UINT i = 0; i < quantos; ++i) {
            std::wstring nome = processos[i].strAppName;
            // The linear search keeps the first-seen order, and a program running as several
            // processes is named once.
            if (!nome.empty() && std::find(programas.begin(), programas.end(), nome) == programas.end())
                programas.push_back(nome);
        }
        return programas;
    }
}

}  // namespace os
