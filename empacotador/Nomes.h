#pragma once
// Rules for the names inside an archive: which files an exclusion mask leaves out when packing,
// and which stored names the extractor may write at all. Stored names come from the archive,
// which is untrusted input on the customer's machine.
#include <optional>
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
// a device name (CON, NUL, COM1...), or a character Windows forbids in names.
std::optional<std::wstring> NomeSeguro(const std::wstring& nomeArmazenado);

}  // namespace empacotador
