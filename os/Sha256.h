#pragma once
// SHA-256 by Windows' own cryptography (CNG). bcrypt.dll is not among the KnownDLLs of every Windows
// the programs run on, so it is loaded from the system folder on first use (os/BuscaDlls.h).
#include <array>
#include <string>

namespace os {

// The SHA-256 of a file's contents, read in large blocks from start to end. Throws os::EOSError
// when the file cannot be opened or read, os::Exception when CNG fails.
std::array<unsigned char, 32> Sha256DeArquivo(const std::wstring& caminho);

}  // namespace os
