#include "os/Excecoes.h"

Exception::Exception(std::wstring mensagem)
    : mensagem_(std::move(mensagem)), mensagemUtf8_(ParaUtf8(mensagem_)) {}

std::string ParaUtf8(const std::wstring& texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (size_t i = 0; i < texto.size(); ++i) {
        auto ponto = static_cast<char32_t>(texto[i]);
        // wchar_t is UTF-16 on Windows: join surrogate pairs.
        if (ponto >= 0xD800 && ponto <= 0xDBFF && i + 1 < texto.size()) {
            auto baixo = static_cast<char32_t>(texto[i + 1]);
            if (baixo >= 0xDC00 && baixo <= 0xDFFF) {
                ponto = 0x10000 + ((ponto - 0xD800) << 10) + (baixo - 0xDC00);
                ++i;
            }
        }
        if (ponto < 0x80) {
            saida += static_cast<char>(ponto);
        } else if (ponto < 0x800) {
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
