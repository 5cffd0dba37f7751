/*
 * Converts between wide text and ISO8859_1 bytes, each byte standing for the code point of the
 * same number.
 */
#include "db/TextoLatin1.h"

namespace db {

std::wstring DeLatin1(std::string_view bytes) {
    std::wstring texto;
    texto.reserve(bytes.size());
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes U+00E9 and not a
    // negative value.
    for (char c : bytes) texto += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return texto;
}

std::optional<std::string> ParaLatin1(const std::wstring& texto) {
    std::string bytes;
    bytes.reserve(texto.size());
    for (wchar_t c : texto) {
        if (static_cast<unsigned long>(c) > 0xFF) return std::nullopt;
        bytes += static_cast<char>(c);
    }
    return bytes;
}

}  // namespace db
