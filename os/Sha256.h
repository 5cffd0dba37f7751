#pragma once
// SHA-256 by Windows' own cryptography (CNG). bcrypt.dll is not among the KnownDLLs of every Windows
// the programs run on, so it is loaded from the system folder on first use (os/BibliotecaDoSistema.h).
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace os {

// Hashes files one after another through one read buffer. A buffer made anew for each file costs
// more than hashing a small file: a block of 1 MB is fresh virtual memory at every allocation
// (measured under Wine: about 5 ms a file, five times the hashing of a 46-file package). One per
// thread.
class CalculadoraSha256 {
public:
    CalculadoraSha256();
    CalculadoraSha256(const CalculadoraSha256&) = delete;
    CalculadoraSha256& operator=(const CalculadoraSha256&) = delete;

    // The SHA-256 of a file's contents, read in large blocks from start to end. Throws os::EOSError
    // when the file cannot be opened or read, os::Exception when the name leads to no file on disk
    // (a device such as CON: reading it could wait for ever) or CNG fails.
    std::array<unsigned char, 32> DeArquivo(const std::wstring& caminho);

    // As DeArquivo, for a file that should hold `tamanho` bytes: empty, and the file not read, when
    // it holds another number, so a damaged package's oversized file costs nothing.
    std::optional<std::array<unsigned char, 32>> DeArquivoDoTamanho(const std::wstring& caminho,
                                                                    unsigned long long tamanho);

private:
    std::array<unsigned char, 32> Resume(void* arquivo, const std::wstring& caminho);

    std::unique_ptr<unsigned char[]> bloco_;
    // The hash object's memory, which Windows 7 wants from the caller; one hash at a time uses it.
    std::unique_ptr<unsigned char[]> objeto_;
};

// One file, as CalculadoraSha256::DeArquivo.
std::array<unsigned char, 32> Sha256DeArquivo(const std::wstring& caminho);

}  // namespace os
