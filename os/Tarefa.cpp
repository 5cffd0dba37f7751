#include "os/Tarefa.h"

#include "os/ErroSistema.h"

namespace os {

Tarefa::Tarefa() : tarefa_(CreateJobObjectW(nullptr, nullptr)) {
    if (!tarefa_) os::LancaErroSistema(L"Não foi possível criar o grupo de processos do Instalador");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(tarefa_.get(), JobObjectExtendedLimitInformation, &limites, sizeof(limites)))
        os::LancaErroSistema(L"Não foi possível configurar o grupo de processos do Instalador");
}

void Tarefa::Inclui(HANDLE processo) const {
    if (!AssignProcessToJobObject(tarefa_.get(), processo))
        os::LancaErroSistema(L"Não foi possível incluir o programa no grupo de processos do Instalador");
}

}  // namespace os
