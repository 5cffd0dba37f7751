#pragma once
// What the database client needs from the system it runs on, with one implementation for Windows
// (the program) and one for Linux (the client's own tests against a real server).
#include <memory>
#include <optional>
#include <string>

namespace db {

// The Firebird client library, loaded; unloaded when the object ends.
class BibliotecaCliente {
public:
    // Windows: "GDS32.DLL" in the program's folder, else "fbclient.dll" there, each by its full path
    // so that no other folder is searched. Linux: the system's "libfbclient.so.2".
    // A missing library, or one that cannot be loaded (another bitness, a damaged file), throws
    // os::Exception with a Portuguese message.
    explicit BibliotecaCliente(const std::wstring& pastaDoPrograma);

    // The exported function, or nullptr when the library has none of that name.
    void* Funcao(const char* nome) const;
    const std::wstring& Caminho() const { return caminho_; }

private:
    std::wstring caminho_;
    std::unique_ptr<void, void (*)(void*)> modulo_;
};

// A name or password as the client library takes it: in the ANSI code page on Windows; byte for
// byte on Linux, where the file names of the tests pass through unchanged.
std::string ParaTextoDoSistema(const std::wstring& texto);

// The first line of a text file (empty when the file is), nullopt when there is no such file.
// Throws when the file exists but cannot be read.
std::optional<std::wstring> PrimeiraLinha(const std::wstring& arquivo);

}  // namespace db
