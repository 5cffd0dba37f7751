#pragma once
// Compilation of the release's projects with the command-line compiler, and the compile output tree
// of the build workstation. Every place comes from the settings; the time limit of one compilation
// is a parameter so that tests need not wait for the real one.
#include <string>
#include <vector>

#include "base/Configuracoes.h"
#include "os/Processo.h"
#include "release/PainelRelease.h"

namespace release {

constexpr int kLimiteCompiladorMs = 80000;
// The code page the compile batch switches cmd to on its first line, and is written in.
constexpr unsigned kPaginaDoBatch = 1252;

// Collects the ".dpr" projects under sDir (ending with a backslash) into ListBox1, depth first: a
// folder's own projects (name order) before those of its sub-folders (name order); hidden and
// system entries and the release folder with everything below it are left out. Called with the
// satellites' folder, it starts from an empty list and ends by writing Compilador-Arquivos.ini there.
void CriarCompiladorSatelites(const base::Configuracoes& configuracoes, const std::wstring& sDir,
                              std::vector<std::wstring>& ListBox1);

// Creates the compile output tree (the root and its DCP folders, one folder per satellite program
// and per customer source folder, the satellites' folders on the build server's share), writes
// Compilador-Excluir.ini and, where none exists yet, the ArqCam.ini of each output folder from the
// template modeloArqCam (kModeloArqCam; lines 1, 5 and 11 get the folder's databases). Ends with
// "Procedimento Encerrado.". Needs sServidorCompilacao: without it nothing is done.
void CriarArvoreCompilacao(const base::Configuracoes& configuracoes, PainelRelease& painel,
                           const std::vector<std::wstring>& modeloArqCam);

// Deletes the previous compile output: each customer's packages and DCP files, the DCP files of the
// fiscal programs, and the programs of the output root that one of the release's projects builds.
void DeletaDCUeBPL(const base::Configuracoes& configuracoes);

// The batch file that compiles sProjeto with the compiler of tag sVersaoDelphi into the output file
// sSaida: code page (kPaginaDoBatch), the project's drive and folder, then the compiler (-B: every
// unit, -A: unit aliases) with both its streams redirected; every % of the paths doubled. No line echoes into the batch's hidden console ("@",
// chcp's message to nul): nobody reads it, and writing there costs about a tenth of a second per
// project under Wine.
std::vector<std::wstring> LinhasDoBatch(const base::Configuracoes& configuracoes, const std::wstring& sProjeto,
                                        const std::wstring& sVersaoDelphi, const std::wstring& sSaida);

// Compiles one project through a batch file beside the program, written in kPaginaDoBatch: a path
// with a character that code page cannot hold throws os::Exception naming the line, and nothing
// runs. Empty on success; otherwise the text for the failure file: "Arquivo --> " and the project,
// an empty line, the compiler's output and, when the compiler did not end well by itself, a line
// that says why. A compilation succeeds
// only when the compiler ends within the limit with exit code 0 and an output free of "Error:" and
// "Fatal:" (letter case as written).
std::wstring Compilar(const base::Configuracoes& configuracoes, const std::wstring& sProjeto,
                      const std::wstring& sVersaoDelphi, int iLimiteMs = kLimiteCompiladorMs);

// Deletes the previous output, then compiles the projects of ProjetosCompilacao in order. The first
// failure shows a tray balloon, writes the failure file beside the program, opens it with the shell
// and ends the operation with the silent abort.
void CompilarArquivos(const base::Configuracoes& configuracoes, PainelRelease& painel,
                      int iLimiteMs = kLimiteCompiladorMs);

// Starts the command line in a new console with the show-window value, in our current folder, and
// waits up to the limit. A program still running then is ended with everything it started, and
// the call returns once they are gone.
os::FimExecucao ExecutaComTempo(const std::wstring& sComando, int iMostra, int iLimiteMs);

// The command line that runs a batch file: the system's command interpreter, by its full path.
std::wstring ComandoDoBatch(const std::wstring& sBatch);

// Deletes every file of the folder that matches the mask, hidden and system ones included; what
// cannot be deleted stays, silently, and a missing folder deletes nothing.
void ApagaArquivosMascara(const std::wstring& sPasta, const std::wstring& sMascara);

// The batch, output and failure files of a compilation: the running program's path with ".bat",
// ".out" and "_Falha.txt" in place of its extension.
struct ArquivosDaCompilacao {
    std::wstring sBatch;
    std::wstring sSaida;
    std::wstring sFalha;
};
ArquivosDaCompilacao ArquivosDaCompilacaoDoPrograma();

}  // namespace release
