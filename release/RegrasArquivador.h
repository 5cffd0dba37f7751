#pragma once
// The archiver's command lines for the installers and the update files, the names of their batch
// files, the script the update files extract by, and which names may stand unquoted on a command
// line. Does not touch Windows.
#include <string>
#include <vector>

namespace release {

// The longest line the command interpreter runs from a batch file.
constexpr size_t kLimiteLinhaBatch = 8191;

// The archiver's name as a batch file starts it: as it is, in double quotes when it holds a blank.
// Throws os::Exception for a name with a double quote, a command character (& | < > ^ %) or a control
// character: the setting would become another command.
std::wstring ArquivadorNoComando(const std::wstring& sArquivador);

// Which archiver a command line starts (its first word, quoted or not): our own, Empacotador.exe
// by any path and letter case, or an outside one. Their exit codes mean different things.
enum class TipoArquivador { Externo, Empacotador };
TipoArquivador ArquivadorDoComando(const std::wstring& sComando);

// What the archiver's exit code says, by that archiver's table: empty when an archive should have
// been made (0, and the outside archiver's warning 1), else the cause for the message ("o arquivador
// recusou a linha de comando (código 1)"). The command interpreter's 9009 is the caller's to read.
std::wstring CausaDoCodigo(TipoArquivador tipo, int iCodigo);

// The command template: the archiver, its switches, the placeholder "#NOME#" of the archive's name
// and, for the installers, "#REMOVE#" for the exclusions between "-o+" and "-s".
std::wstring ModeloComando(const std::wstring& sArquivadorNoComando, bool bComExclusoes);

// Every occurrence of sDe replaced by sPara; the search ignores ASCII letter case and does not look
// into the text it has put in.
std::wstring SubstituiTodos(const std::wstring& sTexto, const std::wstring& sDe, const std::wstring& sPara);

// A name that may stand unquoted on a command line and as one level of a path: ASCII letters,
// digits, ".", "-" and "_" only; not only dots, no final dot, and no device name (CON, NUL, COM1...)
// before its first dot.
bool NomeSimples(const std::wstring& sNome);

// What an installer packs from the release folder: the package folder, then its loose files.
inline constexpr const wchar_t* kOrigensInstalador[] = {L"Arquivos", L"GDS32.DLL", L"Instalador_Orvana.exe",
                                                         L"ProgCenso.exe", L"Config.txt"};

// The installer of a section: the template with its exclusions and "Instaladores\" + the section's
// name filled in, followed by the release folder's package folder and loose files, quoted.
// sPastaRelease ends with a backslash.
std::wstring ComandoInstalador(const std::wstring& sModelo, const std::wstring& sNome, const std::wstring& sExclusoes,
                               const std::wstring& sPastaRelease);
// "_O3_" + the section's name without any ".exe" (ASCII case ignored) + ".bat".
std::wstring NomeBatchInstalador(const std::wstring& sNome);

// The update archive of one package folder: the folder's contents (its path with a final
// backslash), the archive named after the folder. sPastaArquivos ends with a backslash.
std::wstring ComandoArquivoAtualizacao(const std::wstring& sModelo, const std::wstring& sPastaArquivos,
                                       const std::wstring& sPasta);
// "Default.exe": the installer program, its companions and "Versao.txt" of the release folder.
std::wstring ComandoDefault(const std::wstring& sModelo, const std::wstring& sPastaRelease);

// The ten lines of the update files' self-extractor script: a package folder's archive extracts
// into "AtuaOrvAuto\Arquivos\" + the folder, "Default.exe" (an empty sPasta) into "AtuaOrvAuto".
std::vector<std::wstring> RoteiroAtualizacao(const std::wstring& sPasta);
// The package folders that get no update archive; the names are compared with their case.
bool PastaSemArquivoAtualizacao(const std::wstring& sPasta);

}  // namespace release
