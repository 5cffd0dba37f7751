#pragma once
// Undoing a run from its journal (install/Diario.h): every file it replaced put back from its
// complete backup copy, with its time stamp, and everything it created removed, in reverse order.
// Databases (*.fdb) are never touched. The restore is journaled itself and can be run again after
// an interruption: it ends in the same state.
#include <optional>
#include <string>
#include <vector>

#include "install/RegistroInstalacao.h"
#include "os/Excecoes.h"

namespace install {

// The restore was refused before anything was touched: the message says why.
class ERestauracaoRecusada : public os::Exception {
public:
    using os::Exception::Exception;
};

struct ResultadoRestauracao {
    std::wstring sTipo;                     // the kind of run the journal names ("Primeira", "Atualizacao"...)
    std::vector<std::wstring> pendentes;    // what could not be put back or removed: run it again
    std::vector<std::wstring> mantidos;     // what the restore leaves on purpose (databases, folders not empty)
    std::vector<std::wstring> irreversiveis;  // what the run did that files cannot undo
    bool Completa() const { return pendentes.empty(); }
};

// Restores the run whose backup folder is sPastaExecucao, of the system folder sPastaSistema. First
// the checks, which touch nothing: the journal there and well-formed, of this system folder, not
// restored yet, every path it names inside the system folder (and every backup copy inside the run's
// folder), every backup copy present with the size and time the journal recorded; otherwise
// ERestauracaoRecusada. Then the changes, each announced in the journal, and a line per change, per
// file left and per thing not undone in the log. The engine's panel shows the status and answers
// while it works.
ResultadoRestauracao Restaura(const std::wstring& sPastaExecucao, const std::wstring& sPastaSistema,
                              RegistroInstalacao& registro);

// The backup folder of the latest run under the backup root that left a journal: the folders named by
// a run's stamp ("yyyy_mm_dd_hh_nn", or with the suffix "_2", "_3"...), the latest stamp and suffix.
// None when there is no such folder (or no root).
std::optional<std::wstring> UltimaExecucao(const std::wstring& sRaizBackup);

// Whether the run's journal is there, readable, and names at least one change to undo.
bool ExecucaoComMudancas(const std::wstring& sPastaExecucao);

// Whether the run's journal is there, readable, and without a final line: a run that was cut off (or
// a restore that was). False for anything else, a malformed journal included.
bool ExecucaoInacabada(const std::wstring& sPastaExecucao);

}  // namespace install
