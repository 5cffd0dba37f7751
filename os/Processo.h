#pragma once
// A started program: its own new console, a show-window value for its first window, an optional
// working folder. The handle is owned here and closed when the object goes.
#include <windows.h>
#include <optional>
#include <string>

#include "os/Handle.h"

namespace os {

class Tarefa;

class Processo {
public:
    // Empty when Windows refuses to start the command line. An empty folder means ours. With a job,
    // the program is in it before it runs its first instruction (so is whatever it starts); a
    // refusal to put it there ends it and throws os::EOSError.
    static std::optional<Processo> Inicia(const std::wstring& linhaComando, int mostraJanela,
                                          const std::wstring& pastaTrabalho, const Tarefa* tarefa = nullptr);

    // True when the process ended within the limit (INFINITE waits for ever).
    bool Espera(DWORD limiteMs) const;
    // 259 (STILL_ACTIVE) while the process runs.
    DWORD CodigoSaida() const;
    DWORD Pid() const { return pid_; }
    void Termina(UINT codigo) const;

private:
    Processo(os::HandleKernel processo, DWORD pid) : processo_(std::move(processo)), pid_(pid) {}
    os::HandleKernel processo_;
    DWORD pid_;
};

}  // namespace os
