#pragma once
// File, folder and process routines on which every installation, update, backup and package step
// rests. All run on the UI thread; the copy routines report on the engine's panel (install/PainelMotor.h).
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "os/Tarefa.h"

// The copy rule on time stamps (install/RegrasCopia.h): whether a source with this last-write time
// is copied over a destination with that one (none: missing or unreadable).
bool HorasPedemCopia(const std::optional<FILETIME>& horaOrigem, const std::optional<FILETIME>& horaDestino);
// Copies one file when its time stamp differs (see the rules in the implementation). True when the
// file is worth another try: its copy fell back to the batch file, or a warning was shown.
bool CopiaArquivo(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sStatus,
                  const std::wstring& sPular);
// Copies a folder: the mask applies to the top level only; empty means "*.*". True when a file of
// it is worth another try, as for CopiaArquivo.
bool CopiaPasta(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
// The folder copy repeated, with a pause before each further pass, up to two or three passes in
// all: only while a pass leaves a file worth another try.
void CopiaPastaDuasVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
void CopiaPastaTresVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
void CriaDiretorio(const std::wstring& sPasta);
void CriaAtalho(const std::wstring& sNome, const std::wstring& sAlvo, int iPastaEspecial, bool bApagar);
// Both throw Exception for a command line longer than 512 characters instead of cutting it.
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

// The fixed pauses of the copy routines (before and during the fallback copy, between the passes of
// a repeated folder copy). Production sleeps; tests and benchmarks put another function in place
// for as long as the object lives.
void Pausa(unsigned iMilissegundos);
class TrocaPausa {
public:
    explicit TrocaPausa(std::function<void(unsigned)> pausa);
    ~TrocaPausa();
    TrocaPausa(const TrocaPausa&) = delete;
    TrocaPausa& operator=(const TrocaPausa&) = delete;

private:
    std::function<void(unsigned)> anterior_;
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
