#include "base/SenhaEmbutida.h"

#include "SenhaBancoMascarada.h"  // made by the build in its own folder

namespace base {

std::optional<std::wstring> SenhaBancoEmbutida() {
    if (kTamanhoSenhaBanco == 0) return std::nullopt;
    // The build accepts printable ASCII only, the same bytes in every code page.
    std::wstring senha(kTamanhoSenhaBanco, L'\0');
    for (std::size_t i = 0; i < kTamanhoSenhaBanco; ++i)
        senha[i] = static_cast<wchar_t>(kSenhaBancoMascarada[i] ^ kChaveSenhaBanco[i]);
    return senha;
}

}  // namespace base
