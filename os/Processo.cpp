#include "os/Processo.h"

#include <vector>

#include "os/Tarefa.h"

namespace os {

std::optional<Processo> Processo::Inicia(const std::wstring& linhaComando, int mostraJanela,
                                         const std::wstring& pastaTrabalho, const Tarefa* tarefa) {
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    inicio.dwFlags = STARTF_USESHOWWINDOW;
    inicio.wShowWindow = static_cast<WORD>(mostraJanela);
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, so it gets a copy of its own.
    std::vector<wchar_t> comando(linhaComando.begin(), linhaComando.end());
    comando.push_back(L'\0');
    DWORD criacao = CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS | (tarefa ? CREATE_SUSPENDED : 0);
    if (!CreateProcessW(nullptr, comando.data(), nullptr, nullptr, FALSE, criacao, nullptr,
                        pastaTrabalho.empty() ? nullptr : pastaTrabalho.c_str(), &inicio, &info))
        return std::nullopt;
    os::HandleKernel linha(info.hThread);
    Processo processo(os::HandleKernel(info.hProcess), info.dwProcessId);
    if (tarefa) {
        try {
            tarefa->Inclui(processo.processo_.get());
        } catch (...) {
            processo.Termina(1);
            throw;
        }
        ResumeThread(linha.get());
    }
    return processo;
}

bool Processo::Espera(DWORD limiteMs) const { return WaitForSingleObject(processo_.get(), limiteMs) == WAIT_OBJECT_0; }

DWORD Processo::CodigoSaida() const {
    DWORD codigo = 0;
    GetExitCodeProcess(processo_.get(), &codigo);
    return codigo;
}

void Processo::Termina(UINT codigo) const { TerminateProcess(processo_.get(), codigo); }

}  // namespace os
