#pragma once
// The journal of a run: what the run changed in the system folder, in the order it changed it, so
// that the run can be undone (install/Restauracao.h). One file in the run's backup folder, beside its
// log: UTF-8 with a byte-order mark, one line per change, CR LF; a line is on disk before the
// change it announces (the files a folder's copy is about to create may share one write, made before
// the first of them is copied). Fields are separated by a TAB, which no Windows file name can hold:
//   Inicio        <yyyy-mm-dd hh:nn:ss>  <system folder>  <kind of run>
//   Substituido   <file>  <its complete backup copy>  <the copy's size>  <the copy's last-write time>
//   Criado        <file>
//   Pasta         <folder, with its final backslash>
//   Irreversivel  <what files cannot undo: a program run, a library registered, a shortcut>
//   Fim           Concluida | Falha | Interrompida
// and, when the run is restored, after those:
//   Restauracao   <yyyy-mm-dd hh:nn:ss>
//   Restaurado    <file put back>          Removido  <file or folder removed>
//   Fim           Restaurada
// The time is the FILETIME as one decimal number.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "install/Execucao.h"
#include "install/PedidoInstalacao.h"
#include "os/Handle.h"

namespace install {

// The journal's name in the run's backup folder.
inline constexpr const wchar_t* kArquivoDoDiario = L"Instalacao.diario";
// Where the run keeps the files it replaced that the backup pass did not copy, in the run's folder.
inline constexpr const wchar_t* kPastaDosSubstituidos = L"Substituidos\\";

// The journal being written by a run. While it lives it is the current one: the engine's writes into
// the system folder announce themselves to it (the Anota functions below). One run at a time.
class Diario {
public:
    // Makes the journal, a new file, in the run's backup folder (ending with a backslash) and writes
    // its first line. The journal's lines go to the disk before WriteFile returns
    // (FILE_FLAG_WRITE_THROUGH): a power cut leaves every change the journal names. Throws
    // os::EOSError when the file cannot be made (one already there included).
    Diario(const std::wstring& sPastaExecucao, const std::wstring& sPastaSistema, const std::wstring& sTipo);
    ~Diario();
    Diario(const Diario&) = delete;
    Diario& operator=(const Diario&) = delete;

    // A file of the system folder about to be written: a new one is noted as created; an existing one
    // gets its complete backup copy first (the backup pass's, when it holds this very file; otherwise
    // a copy made now under Substituidos\), then its line. Once per file and run: the first state is
    // the one a restore puts back. Writes into the run's own folder are not the system's and are not
    // noted. Throws os::Exception when the copy or the line cannot be written: the file must then
    // not be written.
    void AntesDeGravar(const std::wstring& sArquivo);
    // Files a folder's copy is about to create, noted together: their lines go to the disk in one
    // write, before the first of them is written, instead of one synchronous write per file. Only the
    // files missing at this moment are noted; any other (one that exists, one already noted, one
    // outside the system folder) is left to AntesDeGravar, which the copy calls before each file all
    // the same. Throws os::Exception when the lines cannot be written: then none of them is noted.
    void AntesDeCriar(const std::vector<std::wstring>& arquivos);
    // A folder level about to be made (noted when it is missing).
    void AntesDeCriarPasta(const std::wstring& sPasta);
    // Something the run does that no file can undo.
    void Irreversivel(const std::wstring& sTexto);
    void Encerra(FimDaExecucao fim);

    const std::wstring& Arquivo() const { return arquivo_; }

private:
    bool ForaDoSistema(const std::wstring& sCaminho) const;
    bool JaAnotado(const std::wstring& sCaminho);
    std::wstring CopiaCompletaDe(const std::wstring& sArquivo, const WIN32_FILE_ATTRIBUTE_DATA& dados) const;
    void Escreve(const std::vector<std::wstring>& campos);

    std::wstring pastaExecucao_, pastaSistema_, arquivo_;
    os::HandleKernel handle_;
    std::set<std::wstring> anotados_;  // paths as Windows compares them
    Diario* anterior_;
};

// The kind of run as the journal names it: "Primeira", "NovaEstacao", "Atualizacao", or "Modulos" for
// a run of the fiscal modules only.
std::wstring TipoNoDiario(const PedidoInstalacao& pedido);
// Whether a run of that kind installed into an empty folder: undoing it removes what it made.
bool InstalouEmPastaVazia(const std::wstring& sTipo);

// The engine's hooks: they reach the current journal, and do nothing while there is none (the
// engine form's buttons, the tests of the copy routines).
void AnotaAntesDeGravar(const std::wstring& sArquivo);
void AnotaAntesDeCriar(const std::vector<std::wstring>& arquivos);
void AnotaAntesDeCriarPasta(const std::wstring& sPasta);
void AnotaIrreversivel(const std::wstring& sTexto);

// A journal as read back.
struct EntradaDiario {
    enum class Tipo { Substituido, Criado, Pasta };
    Tipo tipo;
    std::wstring sCaminho;
    std::wstring sCopia;  // Substituido only
    std::uint64_t iTamanho = 0, iHora = 0;
};

struct DiarioLido {
    std::wstring sInicio, sSistema, sTipo;
    std::vector<EntradaDiario> entradas;  // the run's changes, in order
    std::vector<std::wstring> irreversiveis;
    std::optional<std::wstring> fim;  // the run's final line ("Concluida", "Falha", "Interrompida")
    bool bRestauracaoIniciada = false;
    bool bRestaurada = false;  // "Fim Restaurada": the last line
    // The journal ends with a final line (the run's, or the restore's).
    bool Encerrado() const { return bRestaurada || (fim && !bRestauracaoIniciada); }
};

// Reads the journal strictly: the byte-order mark, UTF-8, CR LF after every line, a known kind of
// line in its place with exactly its fields, absolute paths without "." or ".." levels, a file named
// once. Throws os::Exception naming the line (os::EOSError when the file cannot be read).
DiarioLido LeDiario(const std::wstring& sArquivo);
DiarioLido InterpretaDiario(const std::string& bytes);

// The journal of a restore, appended to the run's journal.
class DiarioDaRestauracao {
public:
    // Opens the existing journal to append (a link is refused) and writes "Restauracao".
    explicit DiarioDaRestauracao(const std::wstring& sArquivo);
    void Restaurado(const std::wstring& sArquivo);
    void Removido(const std::wstring& sCaminho);
    void Restaurada();

private:
    void Escreve(const std::vector<std::wstring>& campos);
    std::wstring arquivo_;
    os::HandleKernel handle_;
};

}  // namespace install
