/*
 * Path text is split at its last backslash or colon, and a final backslash is added or removed.
 * File names are compared with letter case ignored: on Windows through CompareStringOrdinal,
 * elsewhere by comparing the MaiusculasDeNome forms. On Windows, Maiusculas and Minusculas map
 * through the invariant locale; elsewhere they use MaiusculasDeNome and towlower.
 */
#include "os/Caminhos.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cwctype>
#endif

namespace os {

std::wstring ExtraiPasta(const std::wstring& caminho) {
    // The colon counts as a separator, so "C:dados.txt" splits into "C:" and "dados.txt".
    size_t posicao = caminho.find_last_of(L"\\:");
    return posicao == std::wstring::npos ? std::wstring() : caminho.substr(0, posicao + 1);
}

std::wstring ExtraiNomeArquivo(const std::wstring& caminho) {
    size_t posicao = caminho.find_last_of(L"\\:");
    return posicao == std::wstring::npos ? caminho : caminho.substr(posicao + 1);
}

std::wstring ExtraiExtensao(const std::wstring& caminho) {
    // Separators are searched along with the dot, so in "a.b\\c" the last match is the backslash
    // and there is no extension.
    size_t posicao = caminho.find_last_of(L".\\:");
    if (posicao == std::wstring::npos || caminho[posicao] != L'.') return {};
    return caminho.substr(posicao);
}

std::wstring ComBarraFinal(const std::wstring& pasta) {
    return (!pasta.empty() && pasta.back() == L'\\') ? pasta : pasta + L'\\';
}

std::wstring SemBarraFinal(const std::wstring& pasta) {
    size_t fim = pasta.size();
    while (fim > 0 && pasta[fim - 1] == L'\\') --fim;
    // For "C:\\\\" the loop leaves fim at 2 and this step restores it to 3, keeping "C:\\". A bare
    // "C:" has size 2 and stays "C:".
    if (fim == 2 && pasta[1] == L':' && pasta.size() > 2) ++fim;  // "C:\"
    return pasta.substr(0, fim);
}

bool MesmoNome(const std::wstring& a, const std::wstring& b) {
#ifdef _WIN32
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
#else
    return MaiusculasDeNome(a) == MaiusculasDeNome(b);
#endif
}

bool AntesNoNome(const std::wstring& a, const std::wstring& b) {
#ifdef _WIN32
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_LESS_THAN;
#else
    return MaiusculasDeNome(a) < MaiusculasDeNome(b);
#endif
}

std::wstring MaiusculasDeNome(const std::wstring& texto) {
    std::wstring saida(texto);
    for (wchar_t& c : saida) {
        // Latin-1 lower-case letters 0xE0–0xFE sit 0x20 above their capitals; 0xF7 is the division
        // sign and has no case.
        if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<wchar_t>(c - 0x20);
        else if (c == 0xFF)
            c = 0x178;  // ÿ -> Ÿ, outside Latin-1
    }
    return saida;
}

#ifdef _WIN32
static std::wstring MapeiaCaixa(const std::wstring& texto, DWORD regra) {
    if (texto.empty()) return texto;
    std::wstring saida(texto);
    LCMapStringEx(LOCALE_NAME_INVARIANT, regra, texto.c_str(), static_cast<int>(texto.size()), saida.data(),
                  static_cast<int>(saida.size()), nullptr, nullptr, 0);
    return saida;
}

std::wstring Maiusculas(const std::wstring& texto) { return MapeiaCaixa(texto, LCMAP_UPPERCASE); }
std::wstring Minusculas(const std::wstring& texto) { return MapeiaCaixa(texto, LCMAP_LOWERCASE); }
#else
std::wstring Maiusculas(const std::wstring& texto) { return MaiusculasDeNome(texto); }
std::wstring Minusculas(const std::wstring& texto) {
    std::wstring saida(texto);
    for (wchar_t& c : saida) c = static_cast<wchar_t>(std::towlower(c));
    return saida;
}
#endif

}  // namespace os
