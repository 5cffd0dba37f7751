#pragma once
// The installation log: a text file in the ANSI code page, one line per status line, warning,
// question with its answer, program run with its exit code, file copied (with the run's progress)
// and error, each with the date and time. The file goes where the run's backups go; until the
// place is known (the opening probes, the checks of the pages) the lines wait in memory, and are
// written first when the file opens.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/ArquivoTexto.h"

namespace install {

// The name of the log in the run's backup folder.
inline constexpr const wchar_t* kArquivoDoRegistro = L"Instalacao.log";

// Where a run's log goes unless a technician named one: in the run's backup folder (sPastaExecucao,
// ending with a backslash), beside the backups and the journal it describes; without that folder (a
// run stopped before it was known, a restore with no run's journal to follow), beside the program.
std::wstring ArquivoDoRegistro(const std::optional<std::wstring>& sPastaExecucao);

class RegistroInstalacao {
public:
    // One line: "yyyy-mm-dd hh:nn:ss  Tipo: texto". The text's line breaks become " | ", a secret
    // given to Oculta becomes "****", and a character the code page cannot hold is written as
    // <U+XXXX>. A line the file refuses (a full disk) is lost, never the run: the log serves the
    // installation, not the other way round.
    void Escreve(const std::wstring& sTipo, const std::wstring& sTexto);
    // Makes the file, which must not exist yet (the log in the run's own backup folder: a file or
    // link found there was put by someone else and is never written through), and writes the lines
    // kept so far. Throws os::EOSError when the file cannot be made; the lines then stay in memory.
    void Cria(const std::wstring& sArquivo);
    // A file a technician named (-Registro): appended to when it exists, so one log can follow many
    // runs; a link there is refused (os::Exception). Otherwise as Cria.
    void Abre(const std::wstring& sArquivo);
    bool Aberto() const { return arquivo_ != nullptr; }
    // The file's path, empty while it is not open.
    std::wstring Arquivo() const;
    // Text that must never reach the log (a password): replaced wherever it appears.
    void Oculta(const std::wstring& sSegredo);
    // Also receives every line as written (the unattended mode prints them).
    std::function<void(const std::wstring&)> Eco;

private:
    std::wstring Linha(const std::wstring& sTipo, const std::wstring& sTexto) const;
    void Abre(const std::wstring& sArquivo, os::ArquivoDeAcrescimo::Abertura abertura);
    void Grava(const std::wstring& linha);

    std::unique_ptr<os::ArquivoDeAcrescimo> arquivo_;
    std::vector<std::wstring> pendentes_;
    std::vector<std::wstring> segredos_;
};

}  // namespace install
