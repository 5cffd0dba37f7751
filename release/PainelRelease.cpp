/*
 * Pairs the panel's error display with the silent abort that ends the operation.
 */
#include "release/PainelRelease.h"

#include "os/Excecoes.h"

namespace release {

void MostraErro(PainelRelease& painel, const std::wstring& sTexto) {
    painel.MostraErro(sTexto);
    throw os::EAbort();
}

}  // namespace release
