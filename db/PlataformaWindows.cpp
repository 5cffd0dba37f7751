/*
 * Windows side of the platform layer: it picks the client DLL in the program folder, loads it by
 * full path with a narrowed dependency search, and converts text to the ANSI code page. A failed
 * load is told apart: a DLL of the other bitness gets its own message naming this program's width,
 * and any other failure goes through os::EOSError with the system code.
 */
#include "db/Plataforma.h"

#include <windows.h>

#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"

namespace db {

static void LiberaModulo(void* modulo) { FreeLibrary(static_cast<HMODULE>(modulo)); }

static HMODULE CarregaPorCaminho(const std::wstring& caminho) {
    // Only the DLL's own folder and System32 may supply its dependencies: fbclient.dll brings
    // its runtime beside it, and nothing may come from the current folder or the PATH.
    HMODULE modulo =
        LoadLibraryExW(caminho.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (modulo) return modulo;
    DWORD codigo = GetLastError();
    // ERROR_BAD_EXE_FORMAT is what a DLL built for another architecture gives; sizeof(void*) * 8
    // puts 64 in the message for 8-byte pointers and 32 for 4-byte ones.
    if (codigo == ERROR_BAD_EXE_FORMAT)
        throw os::Exception(L"A biblioteca cliente do Firebird \"" + caminho + L"\" não é uma biblioteca de " +
                            std::to_wstring(sizeof(void*) * 8) +
                            L" bits válida: o cliente do banco precisa ter a mesma arquitetura deste programa.");
    throw os::EOSError(codigo, L"A biblioteca cliente do Firebird \"" + caminho + L"\" não pôde ser carregada");
}

static std::wstring EscolheBiblioteca(const std::wstring& pastaDoPrograma) {
    // GDS32.DLL is tried first, so when both files are present fbclient.dll is never loaded.
    std::wstring gds32 = os::ComBarraFinal(pastaDoPrograma) + L"GDS32.DLL";
    if (os::ArquivoExiste(gds32)) return gds32;
    std::wstring fbclient = os::ComBarraFinal(pastaDoPrograma) + L"fbclient.dll";
    if (os::ArquivoExiste(fbclient)) return fbclient;
    throw os::Exception(L"A biblioteca cliente do Firebird não foi encontrada: nem \"" + gds32 + L"\" nem \"" +
                        fbclient + L"\" existem.");
}

BibliotecaCliente::BibliotecaCliente(const std::wstring& pastaDoPrograma)
    : caminho_(EscolheBiblioteca(pastaDoPrograma)), modulo_(CarregaPorCaminho(caminho_), LiberaModulo) {}

void* BibliotecaCliente::Funcao(const char* nome) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(modulo_.get()), nome));
}

std::string ParaTextoDoSistema(const std::wstring& texto) { return os::ParaAnsi(texto); }

std::optional<std::wstring> PrimeiraLinha(const std::wstring& arquivo) {
    // A missing file gives nullopt; only an existing file is handed to os::LeLinhas.
    if (!os::ArquivoExiste(arquivo)) return std::nullopt;
    auto linhas = os::LeLinhas(arquivo);
    // An empty file gives an empty text and not nullopt, so the caller still sees the file as
    // present.
    return linhas.empty() ? std::wstring() : linhas.front();
}

}  // namespace db
