#pragma once
// Starting outside programs and waiting for them, and ending this one.
#include <functional>
#include <string>

#include "os/Tarefa.h"

// Both throw os::Exception for a command line longer than 512 characters instead of cutting it.
int ExecutaEAguarda(const std::wstring& sComando, int iMostra, const std::wstring& sPasta);
int ExecutaComLimite(const std::wstring& sComando, int iMostra, int iLimiteMs, bool bMatar);
// Ends the own process at once with exit code 0 (through the replaceable terminator).
[[noreturn]] void EncerraAplicacao();
// The same with another exit code (install/CodigosSaida.h): the build workstation's modes.
[[noreturn]] void EncerraAplicacao(int iCodigo);

// While an object of this kind lives, the programs that ExecutaEAguarda and ExecutaComLimite start
// belong to one job that ends them, and whatever they started, when it closes: when the object
// goes or when the process ends, however it ends. The release modes make one at their start, so
// "Abortar", a failed step or a crash leave no compiler or archiver running. The wizard never does:
// what it starts for the customer outlives it.
class ProcessosPresosAoPrograma {
public:
    ProcessosPresosAoPrograma();
    ~ProcessosPresosAoPrograma();
    ProcessosPresosAoPrograma(const ProcessosPresosAoPrograma&) = delete;
    ProcessosPresosAoPrograma& operator=(const ProcessosPresosAoPrograma&) = delete;

private:
    os::Tarefa tarefa_;
    const os::Tarefa* anterior_;
};

// What EncerraAplicacao calls. Production removes the tray icons and terminates the process; a
// test puts in a function that throws a type of its own, derived from nothing the program catches,
// so that the call still never returns (taking the exit code or not). A terminator that returns
// ends the process with abort().
class TrocaTerminador {
public:
    explicit TrocaTerminador(std::function<void()> terminador);
    explicit TrocaTerminador(std::function<void(int iCodigo)> terminador);
    ~TrocaTerminador();
    TrocaTerminador(const TrocaTerminador&) = delete;
    TrocaTerminador& operator=(const TrocaTerminador&) = delete;

private:
    std::function<void(int)> anterior_;
};
