/*
 * Owns a job object set to kill its processes when the job's last handle closes. Inclui adds a
 * process to it; EncerraTodos terminates them all and then polls the job's count of active
 * processes until it is zero or the time limit passes.
 */
#include "os/Tarefa.h"

#include "os/ErroSistema.h"

namespace os {

Tarefa::Tarefa() : tarefa_(CreateJobObjectW(nullptr, nullptr)) {
    if (!tarefa_) os::LancaErroSistema(L"Não foi possível criar o grupo de processos do Instalador");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    // This is the only limit set; every other field stays zero.
    limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(tarefa_.get(), JobObjectExtendedLimitInformation, &limites, sizeof(limites)))
        os::LancaErroSistema(L"Não foi possível configurar o grupo de processos do Instalador");
}

void Tarefa::Inclui(HANDLE processo) const {
    if (!AssignProcessToJobObject(tarefa_.get(), processo))
        os::LancaErroSistema(L"Não foi possível incluir o programa no grupo de processos do Instalador");
}

bool Tarefa::EncerraTodos(DWORD limiteMs) const {
    // The result is not checked: the polling below is what tells whether the processes ended.
    TerminateJobObject(tarefa_.get(), 1);
    // A 500 ms limit at tick 10 000 stops at tick 10 500; the count is always queried at least
    // once, even with a limit of 0.
    const ULONGLONG fim = GetTickCount64() + limiteMs;
    for (;;) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION contas{};
        if (!QueryInformationJobObject(tarefa_.get(), JobObjectBasicAccountingInformation, &contas, sizeof(contas),
                                       nullptr))
            return false;
        if (contas.ActiveProcesses == 0) return true;
        if (GetTickCount64() >= fim) return false;
        // Polls about every 10 ms.
        Sleep(10);
    }
}

}  // namespace os
