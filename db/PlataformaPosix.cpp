/*
 * Linux side of the platform layer: it loads the Firebird client through the dynamic loader by its
 * soname, turns names and passwords into ISO8859_1 bytes, and reads a file's first line as Latin-1
 * text. The loaded module is held by the BibliotecaCliente's unique_ptr, which calls dlclose when
 * the object ends.
 */
#include "db/Plataforma.h"

#include <dlfcn.h>

#include <fstream>

#include "db/TextoLatin1.h"
#include "os/Excecoes.h"

namespace db {

static void LiberaModulo(void* modulo) { dlclose(modulo); }

static void* CarregaCliente(const std::wstring& nome) {
    // RTLD_NOW resolves every symbol before dlopen returns, so a library whose dependencies cannot
    // be resolved fails here and not at a later call.
    void* modulo = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!modulo)
        throw os::Exception(L"A biblioteca cliente do Firebird \"" + nome + L"\" não pôde ser carregada: " +
                            DeLatin1(dlerror()));
    return modulo;
}

// The program folder is ignored: the loader's own search finds the library.
BibliotecaCliente::BibliotecaCliente(const std::wstring&)
    : caminho_(L"libfbclient.so.2"), modulo_(CarregaCliente(caminho_), LiberaModulo) {}

void* BibliotecaCliente::Funcao(const char* nome) const { return dlsym(modulo_.get(), nome); }

std::string ParaTextoDoSistema(const std::wstring& texto) {
    auto bytes = ParaLatin1(texto);
    if (!bytes) throw os::Exception(L"Um nome ou uma senha para o banco de dados tem caracteres fora do ISO8859_1.");
    return *bytes;
}

std::optional<std::wstring> PrimeiraLinha(const std::wstring& arquivo) {
    // The file name is converted like a password, so a name outside ISO8859_1 throws instead of
    // giving nullopt.
    std::ifstream entrada(ParaTextoDoSistema(arquivo), std::ios::binary);
    if (!entrada) return std::nullopt;
    std::string linha;
    std::getline(entrada, linha);
    if (entrada.bad()) throw os::Exception(L"Não foi possível ler \"" + arquivo + L"\".");
    // Only the text before the first carriage return is kept, which drops the CR of a CRLF line
    // ending.
    return DeLatin1(linha.substr(0, linha.find('\r')));
}

}  // namespace db
