#include "os/ProgramasEmUso.h"

#include <windows.h>
#include <restartmanager.h>

#include <algorithm>

namespace os {

namespace {

// The Restart Manager's DLL, from the system folder; loaded only when a file is found in use.
class RestartManager {
public:
    RestartManager() : modulo_(LoadLibraryExW(L"rstrtmgr.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    ~RestartManager() {
        if (modulo_) FreeLibrary(modulo_);
    }
    RestartManager(const RestartManager&) = delete;
    RestartManager& operator=(const RestartManager&) = delete;

    template <typename Funcao>
    Funcao* Busca(const char* nome) const {
        return modulo_ ? reinterpret_cast<Funcao*>(reinterpret_cast<void*>(GetProcAddress(modulo_, nome))) : nullptr;
    }

private:
    HMODULE modulo_;
};

}  // namespace

std::vector<std::wstring> ProgramasQueUsam(const std::vector<std::wstring>& arquivos) {
    RestartManager rm;
    auto inicia = rm.Busca<decltype(RmStartSession)>("RmStartSession");
    auto registra = rm.Busca<decltype(RmRegisterResources)>("RmRegisterResources");
    auto lista = rm.Busca<decltype(RmGetList)>("RmGetList");
    auto encerra = rm.Busca<decltype(RmEndSession)>("RmEndSession");
    if (!inicia || !registra || !lista || !encerra || arquivos.empty()) return {};

    DWORD sessao = 0;
    WCHAR chave[CCH_RM_SESSION_KEY + 1]{};
    if (inicia(&sessao, 0, chave) != ERROR_SUCCESS) return {};
    struct Fim {
        decltype(RmEndSession)* encerra;
        DWORD sessao;
        ~Fim() { encerra(sessao); }
    } fim{encerra, sessao};

    std::vector<LPCWSTR> nomes;
    for (const auto& arquivo : arquivos) nomes.push_back(arquivo.c_str());
    if (registra(sessao, static_cast<UINT>(nomes.size()), nomes.data(), 0, nullptr, 0, nullptr) != ERROR_SUCCESS)
        return {};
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
            if (!nome.empty() && std::find(programas.begin(), programas.end(), nome) == programas.end())
                programas.push_back(nome);
        }
        return programas;
    }
}

}  // namespace os
