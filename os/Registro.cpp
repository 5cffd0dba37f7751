/*
 * Reads the registry through a key handle owned by ChaveLeitura. Abre reports a key it cannot open
 * as empty instead of throwing; SubChaves and LeTexto then query that handle and throw
 * os::EOSError only on results they do not expect.
 */
#include "os/Registro.h"

#include <iterator>

#include "os/ErroSistema.h"

namespace os {

std::optional<ChaveLeitura> ChaveLeitura::Abre(HKEY raiz, const std::wstring& caminho) {
    HKEY chave = nullptr;
    if (RegOpenKeyExW(raiz, caminho.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &chave) != ERROR_SUCCESS)
        return std::nullopt;
    return ChaveLeitura(os::HandleChave(chave));
}

std::vector<std::wstring> ChaveLeitura::SubChaves() const {
    std::vector<std::wstring> nomes;
    wchar_t nome[256];  // a key name holds at most 255 characters
    // Indexes from 0 up to the first ERROR_NO_MORE_ITEMS; tamanho is reset on each pass because
    // the call overwrites it with the name's length.
    for (DWORD indice = 0;; ++indice) {
        DWORD tamanho = static_cast<DWORD>(std::size(nome));
        LSTATUS resultado = RegEnumKeyExW(chave_.get(), indice, nome, &tamanho, nullptr, nullptr, nullptr, nullptr);
        if (resultado == ERROR_NO_MORE_ITEMS) return nomes;
        if (resultado != ERROR_SUCCESS) os::LancaErroSistema(L"RegEnumKeyEx", static_cast<DWORD>(resultado));
        // tamanho now counts the name's characters without the terminating null.
        nomes.emplace_back(nome, tamanho);
    }
}

std::optional<std::wstring> ChaveLeitura::LeTexto(const std::wstring& nome) const {
    std::wstring dados(128, L'\0');
    for (;;) {
        DWORD tipo = REG_NONE;
        auto bytes = static_cast<DWORD>(dados.size() * sizeof(wchar_t));
        LSTATUS resultado =
            RegQueryValueExW(chave_.get(), nome.c_str(), nullptr, &tipo, reinterpret_cast<BYTE*>(dados.data()), &bytes);
        // A missing value gives an empty text, not an empty optional.
        if (resultado == ERROR_FILE_NOT_FOUND) return std::wstring();
        if (resultado == ERROR_MORE_DATA) {
            // The needed size comes in bytes: 300 bytes become 151 characters, one to spare, and
            // the query is made again.
            dados.resize(bytes / sizeof(wchar_t) + 1);
            continue;
        }
        if (resultado != ERROR_SUCCESS) os::LancaErroSistema(nome, static_cast<DWORD>(resultado));
        // The type is checked only after a successful read, so a value too large for the buffer is
        // fetched whole before it is turned down.
        if (tipo != REG_SZ && tipo != REG_EXPAND_SZ) return std::nullopt;
        // The stored size may or may not count a terminating null, and nothing forces one to be there.
        dados.resize(bytes / sizeof(wchar_t));
        return dados.substr(0, dados.find(L'\0'));
    }
}

}  // namespace os
