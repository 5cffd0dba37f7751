/*
 * Starts a program in its own console, optionally inside a job, and waits for it under a time
 * limit. When a job is given, Inicia creates the process suspended, adds it to the job, then lets
 * it run. ExecutaAteOLimite waits in slices of at most a minute when it has a callback, and at the
 * limit applies the NoLimite choice.
 */
#include "os/Processo.h"

#include <algorithm>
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
    // Handles are not inherited; with no application name, the program is the first token of the
    // command line.
    if (!CreateProcessW(nullptr, comando.data(), nullptr, nullptr, FALSE, criacao, nullptr,
                        pastaTrabalho.empty() ? nullptr : pastaTrabalho.c_str(), &inicio, &info))
        return std::nullopt;
    // The thread handle is owned at once, so it closes on every path, including the throw below.
    os::HandleKernel linha(info.hThread);
    Processo processo(os::HandleKernel(info.hProcess), info.dwProcessId);
    if (tarefa) {
        try {
            tarefa->Inclui(processo.processo_.get());
        } catch (...) {
            // Still suspended, the process would otherwise hang for ever outside the job.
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

FimExecucao ExecutaAteOLimite(const std::wstring& linhaComando, int mostraJanela, const std::wstring& pastaTrabalho,
                              DWORD limiteMs, NoLimite noLimite, const Tarefa* tarefa,
                              const std::function<void(ULONGLONG passadosMs)>& enquantoEspera) {
    constexpr DWORD kMinutoMs = 60000;
    // Ending a job's processes waits until their files are closed, a hung one not for ever.
    constexpr DWORD kEsperaEncerramentoMs = 10000;
    auto processo = Processo::Inicia(linhaComando, mostraJanela, pastaTrabalho, tarefa);
    if (!processo) return {FimExecucao::Como::NaoIniciou, 0, GetLastError()};
    const ULONGLONG inicio = GetTickCount64();
    if (enquantoEspera) enquantoEspera(0);
    for (;;) {
        const ULONGLONG passados = GetTickCount64() - inicio;
        // With a 150000 ms limit and a callback, the waits are 60000, 60000 and 30000 ms, with
        // callbacks near 60000 and 120000; the loop then leaves at the limit.
        DWORD espera = limiteMs;
        if (limiteMs != INFINITE) espera = passados >= limiteMs ? 0 : static_cast<DWORD>(limiteMs - passados);
        if (enquantoEspera) espera = std::min(espera, kMinutoMs);
        if (processo->Espera(espera))
            return {FimExecucao::Como::Terminou, static_cast<int>(processo->CodigoSaida())};
        if (!enquantoEspera) break;
        const ULONGLONG agora = GetTickCount64() - inicio;
        if (limiteMs != INFINITE && agora >= limiteMs) break;
        enquantoEspera(agora);
    }
    // This is read before any ending, so a process ended here usually reports 259 (STILL_ACTIVE)
    // rather than 1.
    const int codigo = static_cast<int>(processo->CodigoSaida());
    switch (noLimite) {
    case NoLimite::Deixa:
        break;
    case NoLimite::Encerra:
        processo->Termina(1);
        // TerminateProcess only starts the ending; waiting makes the return come after the process
        // is gone.
        processo->Espera(INFINITE);
        break;
    case NoLimite::EncerraTarefa:
        if (tarefa) tarefa->EncerraTodos(kEsperaEncerramentoMs);
        break;
    }
    return {FimExecucao::Como::PassouDoLimite, codigo};
}

}  // namespace os
