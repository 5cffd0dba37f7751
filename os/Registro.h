#pragma once
// Reading the registry. Keys are always opened in the 64-bit view (KEY_WOW64_64KEY): on 64-bit
// Windows the 32-bit build we ship would otherwise be redirected to Wow6432Node and miss the
// native entries; in the 64-bit build the flag changes nothing.
#include <windows.h>
#include <optional>
#include <string>
#include <vector>

#include "os/Handle.h"

namespace os {

class ChaveLeitura {
public:
    // Opens raiz\caminho read-only; empty when the key does not exist or may not be read.
    static std::optional<ChaveLeitura> Abre(HKEY raiz, const std::wstring& caminho);

    // Names of the sub-keys in the registry's own order. Throws os::EOSError.
    std::vector<std::wstring> SubChaves() const;
    // The text of a REG_SZ or REG_EXPAND_SZ value, environment variables left as written, up to
    // its first null character; an empty text when the value does not exist; empty (no text at
    // all) when the value holds something else, a number or binary data. Throws os::EOSError.
    std::optional<std::wstring> LeTexto(const std::wstring& nome) const;

private:
    explicit ChaveLeitura(os::HandleChave chave) : chave_(std::move(chave)) {}
    os::HandleChave chave_;
};

}  // namespace os
