#include "empacotador/Nomes.h"

#include <algorithm>

namespace empacotador {

namespace {

wchar_t Dobra(wchar_t c) {
    if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
    return c;
}

std::wstring MaiusculasDeDispositivo(std::wstring texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(), Dobra);
    return texto;
}

bool NomeDeDispositivo(const std::wstring& parte) {
    std::wstring base = MaiusculasDeDispositivo(parte.substr(0, parte.find(L'.')));
    static const wchar_t* const kFixos[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* fixo : kFixos)
        if (base == fixo) return true;
    return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
           base[3] >= L'1' && base[3] <= L'9';
}

}  // namespace

bool CasaMascara(const std::wstring& mascara, const std::wstring& texto) {
    // Iterative match that backtracks only to the last "*".
    size_t m = 0, t = 0, estrela = std::wstring::npos, retomada = 0;
    while (t < texto.size()) {
        if (m < mascara.size() && mascara[m] == L'*') {
            estrela = m++;
            retomada = t;
        } else if (m < mascara.size() && (mascara[m] == L'?' || Dobra(mascara[m]) == Dobra(texto[t]))) {
            ++m;
            ++t;
        } else if (estrela != std::wstring::npos) {
            m = estrela + 1;
            t = ++retomada;
        } else {
            return false;
        }
    }
    while (m < mascara.size() && mascara[m] == L'*') ++m;
    return m == mascara.size();
}

bool Excluido(const std::vector<std::wstring>& mascaras, const std::wstring& nome) {
    std::wstring ultimaParte = nome.substr(nome.find_last_of(L'\\') + 1);
    return std::any_of(mascaras.begin(), mascaras.end(), [&](const std::wstring& mascara) {
        return mascara.find(L'\\') == std::wstring::npos ? CasaMascara(mascara, ultimaParte)
                                                         : CasaMascara(mascara, L"\\" + nome);
    });
}

std::optional<std::wstring> NomeSeguro(const std::wstring& nomeArmazenado) {
    std::wstring nome = nomeArmazenado;
    std::replace(nome.begin(), nome.end(), L'/', L'\\');
    if (!nome.empty() && nome.back() == L'\\') nome.pop_back();  // a folder entry
    if (nome.empty() || nome.front() == L'\\') return std::nullopt;
    size_t inicio = 0;
    while (inicio <= nome.size()) {
        size_t fim = std::min(nome.find(L'\\', inicio), nome.size());
        std::wstring parte = nome.substr(inicio, fim - inicio);
        if (parte.empty() || parte.back() == L'.' || parte.back() == L' ' || NomeDeDispositivo(parte))
            return std::nullopt;
        for (wchar_t c : parte)
            if (c < 0x20 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos) return std::nullopt;
        inicio = fim + 1;
    }
    return nome;
}

}  // namespace empacotador
