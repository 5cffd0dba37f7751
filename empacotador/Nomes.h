#pragma once
// Rules for the names inside an archive: which files an exclusion mask leaves out when packing,
// and which stored names the extractor may write at all. Stored names come from the archive,
// which is untrusted input on the customer's machine.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace empacotador {

// Wildcard match ("*" any run of characters, backslashes included; "?" one character), without
// regard to case for ASCII and Latin-1 letters.
bool CasaMascara(const std::wstring& mascara, const std::wstring& texto);

// True when a mask leaves out the stored name (backslash-separated, relative to the archive's
// root). A mask with a backslash is matched against the name with a backslash in front, so
// "*\Nome" leaves out a file or folder called Nome at any depth; a mask without one is matched
// against the last part of the name.
bool Excluido(const std::vector<std::wstring>& mascaras, const std::wstring& nome);

// The stored name ("/" or "\" between parts) as a relative Windows path with backslashes, or
// empty when it must not be written: an absolute path, a drive or stream (":"), an empty part,
// "." or "..", a part ending with a dot or blank (Windows drops those, so ".. " would climb),
// a device name (CON, NUL, COM0-9, LPT0-9 and their superscript twins, with or without an
// extension), or a character Windows forbids in names.
std::optional<std::wstring> NomeSeguro(const std::wstring& nomeArmazenado);

// The names of one archive as the file system will see them (letter case ignored): no name may be
// given twice, and no file may also be a folder above another name ("a" beside "a\b"), since the
// later entry would silently replace or break the earlier one. Names are the backslash form
// NomeSeguro gives.
class ConjuntoDeNomes {
public:
    // Empty when the name fits with those added before; otherwise what is wrong, in Portuguese.
    std::optional<std::wstring> Adiciona(const std::wstring& nome, bool pasta);

private:
    std::map<std::wstring, bool> nomes_;  // upper case -> is a folder
    std::set<std::wstring> acima_;        // upper case of every folder above a name
};

}  // namespace empacotador
