#pragma once
// A DLL of Windows that the programs do not import statically (os/BuscaDlls.h says why), loaded
// from the system folder when first needed and kept while its owner lives, with its functions found
// by name and typed as the SDK declares them.
#include <string>

#include "os/Handle.h"

namespace os {

class BibliotecaDoSistema {
public:
    // Throws os::EOSError when the DLL cannot be loaded from the system folder.
    explicit BibliotecaDoSistema(std::wstring nome);

    // Points `funcao` at the DLL's function `nome`, with the type of the SDK's declaration:
    //     decltype(&::WinVerifyTrust) winVerifyTrust;
    //     wintrust.Resolve(winVerifyTrust, "WinVerifyTrust");
    // Throws os::EOSError naming the function and the DLL when the DLL has no such function.
    template <typename Ponteiro>
    void Resolve(Ponteiro& funcao, const char* nome) const {
        funcao = reinterpret_cast<Ponteiro>(Endereco(nome));
    }

private:
    void* Endereco(const char* nome) const;

    std::wstring nome_;
    HandleBiblioteca dll_;
};

}  // namespace os
