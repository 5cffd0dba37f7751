/*
 * Decodes UTF-8 one sequence at a time, rejecting any malformed input as a whole. Code points
 * above U+FFFF become surrogate pairs when wchar_t has 16 bits.
 */
#include "empacotador/Utf8.h"

namespace empacotador {

std::optional<std::wstring> DeUtf8(const std::string& bytes) {
    std::wstring texto;
    texto.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        auto primeiro = static_cast<unsigned char>(bytes[i]);
        size_t seguintes;
        char32_t ponto, minimo;
        if (primeiro < 0x80) {
            texto += static_cast<wchar_t>(primeiro);
            ++i;
            continue;
        } else if ((primeiro & 0xE0) == 0xC0) {
            seguintes = 1, ponto = primeiro & 0x1F, minimo = 0x80;
        } else if ((primeiro & 0xF0) == 0xE0) {
            seguintes = 2, ponto = primeiro & 0x0F, minimo = 0x800;
        } else if ((primeiro & 0xF8) == 0xF0) {
            seguintes = 3, ponto = primeiro & 0x07, minimo = 0x10000;
        } else {
            return std::nullopt;
        }
        // All continuation bytes must exist: a 3-byte lead at the next-to-last position gives i +
        // 2 equal to the size, and the input is rejected.
        if (i + seguintes >= bytes.size()) return std::nullopt;
        for (size_t k = 1; k <= seguintes; ++k) {
            auto byte = static_cast<unsigned char>(bytes[i + k]);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            ponto = (ponto << 6) | (byte & 0x3F);
        }
        // This rejects overlong forms, such as C0 80 decoding to 0 below the 0x80 minimum, values
        // beyond U+10FFFF, and encoded surrogates.
        if (ponto < minimo || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return std::nullopt;
        if constexpr (sizeof(wchar_t) == 2) {
            if (ponto >= 0x10000) {
                ponto -= 0x10000;
                // For example, U+1F600 minus 0x10000 is 0xF600, which splits into D83D and DE00.
                texto += static_cast<wchar_t>(0xD800 + (ponto >> 10));
                texto += static_cast<wchar_t>(0xDC00 + (ponto & 0x3FF));
            } else {
                texto += static_cast<wchar_t>(ponto);
            }
        } else {
            texto += static_cast<wchar_t>(ponto);
        }
        i += seguintes + 1;
    }
    return texto;
}

}  // namespace empacotador
