#pragma once
// Starting outside programs and waiting for them, and ending this one.
#include <chrono>
#include <functional>
#include <string>

#include "os/Tarefa.h"

namespace install {

// What both return for a program Windows would not start: never 0, which a caller would take for
// success, and no code a program of ours ends with.
constexpr int kNaoIniciado = -1;

// Both throw os::Exception for a command line longer than 512 characters instead of cutting it.
int ExecutaEAguarda(const std::wstring& sComando, int iMostra, const std::wstring& sPasta);
int ExecutaComLimite(const std::wstring& sComando, int iMostra, int iLimiteMs, bool bMatar);

// A program the package brings (a setup program, the server tree's batch file), with its window and
// waited for. In the wizard its exit code is a line of the log and the installation goes on; while
// an ExecucaoDesassistida lives, an exit code other than 0 stops it: os::Exception naming the
// program and the code.
void ExecutaProgramaDoPacote(const std::wstring& sComando, const std::wstring& sPasta);

// While an object of this kind lives (the unattended installation), nobody is there to answer a
// window: ExecutaEAguarda starts its programs hidden, each in a job of its own, and waits for each
// at most `limite`, telling `anota` which program it waits for when the wait begins and every minute
// after. A program still running at the limit is ended with whatever it started, and one that Windows
// would not start is no step done: both throw os::Exception naming the program and why.
class ExecucaoDesassistida {
public:
    ExecucaoDesassistida(std::chrono::seconds limite, std::function<void(const std::wstring&)> anota);
    ~ExecucaoDesassistida();
    ExecucaoDesassistida(const ExecucaoDesassistida&) = delete;
    ExecucaoDesassistida& operator=(const ExecucaoDesassistida&) = delete;

    // Whether one lives now: the unattended installation is running.
    static bool Ativa();

    std::chrono::seconds Limite() const { return limite_; }
    void Anota(const std::wstring& sTexto) const { anota_(sTexto); }

private:
    std::chrono::seconds limite_;
    std::function<void(const std::wstring&)> anota_;
    const ExecucaoDesassistida* anterior_;
};
// Ends the own process at once with the code, running nothing more of it: the terminator in place
// unless something else was put there.
void TerminaProprioProcesso(int iCodigo);
// Ends the own process at once with exit code 0 (through the replaceable terminator).
[[noreturn]] void EncerraAplicacao();
// The same with another exit code, one the entry point gives its run modes.
[[noreturn]] void EncerraAplicacao(int iCodigo);

// How an operation below the entry point ends the run when it ends it itself: every chosen step ran,
// a step failed (its error was shown), or the person stopped the work ("Cancelar" in the options,
// "Abortar" in the tray).
enum class FimDaExecucao { Concluida, Falha, Interrompida };
// Ends the own process at once with the exit code the living TrocaCodigosDeSaida gives `fim`. With
// none living, nobody said what the end means to the program's callers: abort().
[[noreturn]] void EncerraAplicacao(FimDaExecucao fim);

// While an object of this kind lives, the exit code of each FimDaExecucao: the entry point makes one
// with its codes around the run that ends so (the release).
class TrocaCodigosDeSaida {
public:
    explicit TrocaCodigosDeSaida(int (*codigo)(FimDaExecucao));
    ~TrocaCodigosDeSaida();
    TrocaCodigosDeSaida(const TrocaCodigosDeSaida&) = delete;
    TrocaCodigosDeSaida& operator=(const TrocaCodigosDeSaida&) = delete;

private:
    int (*anterior_)(FimDaExecucao);
};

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

}  // namespace install
