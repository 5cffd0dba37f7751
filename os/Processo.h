#pragma once
// A started program: its own new console, a show-window value for its first window, an optional
// working folder. The handle is owned here and closed when the object goes.
#include <windows.h>

#include <functional>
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

// How a program run under a time limit ended.
struct FimExecucao {
    enum class Como { Terminou, NaoIniciou, PassouDoLimite } como;
    // The exit code once it ended by itself; past the limit, what Windows said then (259,
    // STILL_ACTIVE, unless it ended in between).
    int iCodigo = 0;
    DWORD erro = 0;  // Windows' reason when it did not start
};

// What becomes of a program still running at the limit.
enum class NoLimite {
    Deixa,          // it goes on by itself
    Encerra,        // it alone ends (exit code 1); the call returns once it is gone
    EncerraTarefa,  // every process of the job given ends (so the job must be the program's own)
};

// The one way the program starts another and waits for it: Processo::Inicia's arguments, then a wait
// of at most limiteMs (INFINITE: for ever). enquantoEspera, when given, hears for how long (in ms)
// the program has run: 0 once it started, then every minute while the limit is not reached.
FimExecucao ExecutaAteOLimite(const std::wstring& linhaComando, int mostraJanela, const std::wstring& pastaTrabalho,
                              DWORD limiteMs, NoLimite noLimite, const Tarefa* tarefa = nullptr,
                              const std::function<void(ULONGLONG passadosMs)>& enquantoEspera = {});

}  // namespace os
