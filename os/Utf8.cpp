/*
 * Converts by hand between wide text and UTF-8, one code point at a time. ParaUtf8 never fails: a
 * surrogate without its partner is written as a three-byte sequence of its own value. DeUtf8
 * rejects the whole input at the first malformed, overlong, out-of-range or surrogate sequence.
 */
#include "os/Utf8.h"

namespace os {

std::string ParaUtf8(const std::wstring& texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        auto ponto = static_cast<char32_t>(texto[i]);
        // wchar_t is UTF-16 on Windows: join surrogate pairs.
        if (ponto >= 0xD800 && ponto <= 0xDBFF && i + 1 < texto.size()) {
            auto baixo = static_cast<char32_t>(texto[i + 1]);
            if (baixo >= 0xDC00 && baixo <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                ponto = 0x10000 + ((ponto - 0xD800) << 10) + (baixo - 0xDC00);
                ++i;
            }
        }
        if (ponto < 0x80) {
            saida += static_cast<char>(ponto);
        } else if (ponto < 0x800) {
            // U+00E9 gives 0xC0 | 0x3 = C3, then 0x80 | 0x29 = A9.
            saida += static_cast<char>(0xC0 | (ponto >> 6));
            saida += static_cast<char>(0x80 | (ponto & 0x3F));
        } else if (ponto < 0x10000) {
            saida += static_cast<char>(0xE0 | (ponto >> 12));
            saida += static_cast<char>(0x80 | ((ponto >> 6) & 0x3F));
            saida += static_cast<char>(0x80 | (ponto & 0x3F));
        } else {
            saida += static_cast<char>(0xF0 | (ponto >> 18));
            saida += static_cast<char>(0x80 | ((ponto >> 12) & 0x3F));
            saida += static_cast<char>(0x80 | ((ponto >> 6) & 0x3F));
            saida += static_cast<char>(0x80 | (ponto & 0x3F));
        }
    }
    return saida;
}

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
        // The sequence's last byte, at i + seguintes, must lie inside the input.
        if (i + seguintes >= bytes.size()) return std::nullopt;
        for (size_t k = 1; k <= seguintes; ++k) {
            auto byte = static_cast<unsigned char>(bytes[i + k]);
            if ((byte & 0xC0) != 0x80) return std::nullopt;
            ponto = (ponto << 6) | (byte & 0x3F);
        }
        // C0 80 decodes to 0, below minimo 0x80, and is rejected as overlong; F4 90 80 80 gives
        // 0x110000, above the Unicode range.
        if (ponto < minimo || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return std::nullopt;
        if constexpr (sizeof(wchar_t) == 2) {
            if (ponto >= 0x10000) {
                ponto -= 0x10000;
                // 0x1F600 − 0x10000 = 0xF600, which splits into 0xD800 + 0x3D = D83D and 0xDC00 +
                // 0x200 = DE00.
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

}  // namespace os
