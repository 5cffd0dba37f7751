#include "os/BibliotecaDoSistema.h"

#include <windows.h>

#include <cstring>
#include <utility>

#include "os/BuscaDlls.h"
#include "os/ErroSistema.h"

namespace os {

BibliotecaDoSistema::BibliotecaDoSistema(std::wstring nome)
    : nome_(std::move(nome)), dll_(CarregaDllDoSistema(nome_)) {}

void* BibliotecaDoSistema::Endereco(const char* nome) const {
    // Through void*: GetProcAddress's FARPROC is a function type unrelated to the one asked for.
    void* endereco = reinterpret_cast<void*>(GetProcAddress(dll_.get(), nome));
    if (!endereco)
        LancaErroSistema(L"Falha ao carregar a função " + std::wstring(nome, nome + std::strlen(nome)) + L" de " +
                         nome_);
    return endereco;
}

}  // namespace os
