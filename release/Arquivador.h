#pragma once
// Running the archiver for the release: its command goes into a batch file, which the command
// interpreter runs hidden in the archiver's working folder, and the result is examined. Failures end
// the operation through MostraErro.
#include <string>

#include "release/PainelRelease.h"

namespace release {

// Deletes the file if it is there; when it stays: MostraErro "Falha ao deletar " + its path + CR +
// "Faça isso manualmente antes de prosseguir.".
void ApagaAntesDeGerar(PainelRelease& painel, const std::wstring& sArquivo);

// What one archiver run makes and where.
struct PedidoArquivador {
    std::wstring sComando;  // the whole command line
    std::wstring sBatch;    // the batch file that carries it (full path)
    std::wstring sPasta;    // the archiver's working folder, ending with a backslash
    std::wstring sArquivo;  // the archive it must make (full path)
    std::wstring sQuem;     // what the archive is, for the messages ("o instalador Orvana.exe")
};

// Replaces the batch file and deletes the old archive (ApagaAntesDeGerar), runs the batch, and
// accepts the run only when the archiver's exit code means an archive by the table of the archiver
// the command starts (CausaDoCodigo: 0; 1 only from an outside archiver, for ours a refused command
// line) and the archive is there and not empty; otherwise MostraErro names what was being made,
// the cause and the batch file (left in place to be run by hand). A command longer than the interpreter's line is refused
// before anything changes.
void ExecutaArquivador(PainelRelease& painel, const PedidoArquivador& pedido);

}  // namespace release
