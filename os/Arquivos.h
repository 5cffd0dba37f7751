#pragma once
// Files and folders on disk: whether they exist, their size and time, creating, copying, deleting.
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
// Copies over any existing destination, and only ever whole: the copy goes to a new file under a
// random temporary name beside the destination (never into a file or link already there), its size
// is checked against the source's, then it takes the destination's place in one step. A failed copy leaves no partial file and the old destination as
// it was. Returns the size it checked, so callers need not look at the file again. Throws
// os::EOSError on failure.
unsigned long long CopiaArquivoSistema(const std::wstring& origem, const std::wstring& destino);
std::optional<unsigned long long> TamanhoArquivo(const std::wstring& caminho);  // empty when unreadable
bool ApagaArquivo(const std::wstring& caminho);

// Eight hex digits from the system's random generator, for temporary names nobody can plant in
// advance; such a name is always created new, and drawn again when taken (NomeOcupado).
std::wstring ParteAleatoria();
// Whether the error says the name is taken (a file or folder is already there).
bool NomeOcupado(DWORD erro);

// The names of the folder's immediate sub-folders, sorted. A folder that cannot be listed (one
// that does not exist included) throws the system's error (os::EOSError).
std::vector<std::wstring> Subpastas(const std::wstring& pasta);
// The names of the files directly in the folder that match the mask ("*.fdb"), sorted; the same
// error for a folder that cannot be listed.
std::vector<std::wstring> ArquivosDaPasta(const std::wstring& pasta, const std::wstring& mascara);

}  // namespace os
