#pragma once
// Files and folders, by their Windows names (drive letters, case-insensitive matching).
#include <windows.h>
#include <optional>
#include <string>
#include <vector>

namespace os {

bool ArquivoExiste(const std::wstring& caminho);  // an existing file, not a folder
bool PastaExiste(const std::wstring& caminho);
std::optional<FILETIME> UltimaGravacao(const std::wstring& caminho);  // empty when unreadable

// Creates one folder level; false when it could not (it may already exist).
bool CriaPasta(const std::wstring& caminho);
// Copies over any existing destination, and only ever whole: the copy goes to a temporary name
// beside the destination, its size is checked against the source's, then it takes the
// destination's place in one step. A failed copy leaves no partial file and the old destination as
// it was. Throws EOSError on failure.
void CopiaArquivoSistema(const std::wstring& origem, const std::wstring& destino);
std::optional<unsigned long long> TamanhoArquivo(const std::wstring& caminho);  // empty when unreadable
bool ApagaArquivo(const std::wstring& caminho);

// The names of the folder's immediate sub-folders, sorted. A folder that cannot be listed (one
// that does not exist included) throws the system's error (EOSError).
std::vector<std::wstring> Subpastas(const std::wstring& pasta);
// The names of the files directly in the folder that match the mask ("*.fdb"), sorted; the same
// error for a folder that cannot be listed.
std::vector<std::wstring> ArquivosDaPasta(const std::wstring& pasta, const std::wstring& mascara);

// Folder of the running program, ending with a backslash.
std::wstring PastaDoPrograma();
// The system folder (System32), ending with a backslash: system tools are started from here.
std::wstring PastaDoSistema();
std::wstring PastaAtual();  // ending with a backslash
std::wstring PastaTemporaria();  // ending with a backslash

// Text before and including the last backslash or colon, as Windows path functions split names.
std::wstring ExtraiPasta(const std::wstring& caminho);
std::wstring ExtraiNomeArquivo(const std::wstring& caminho);
// The extension with its dot (".txt"), empty when there is none.
std::wstring ExtraiExtensao(const std::wstring& caminho);
std::wstring ComBarraFinal(const std::wstring& pasta);

// Case-insensitive comparison by Windows' own rules for file names.
bool MesmoNome(const std::wstring& a, const std::wstring& b);
std::wstring Maiusculas(const std::wstring& texto);
std::wstring Minusculas(const std::wstring& texto);

}  // namespace os
