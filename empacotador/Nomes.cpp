/*
 * Decides which names an archive may hold. CasaMascara and Excluido pick what packing leaves out,
 * NomeSeguro turns a stored name into a relative backslash path or refuses it, and ConjuntoDeNomes
 * catches clashes between one archive's names. Dobra folds case for masks and device names;
 * os::Maiusculas folds it for the set.
 */
#include "empacotador/Nomes.h"

#include <algorithm>

#include "os/Caminhos.h"

namespace empacotador {

namespace {

// Upper-cases ASCII a-z and the Latin-1 small letters 0xE0 to 0xFE, except 0xF7. Everything else
// comes back unchanged.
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
    // Windows looks at the name before the first dot, without the blanks that end it.
    std::wstring base = MaiusculasDeDispositivo(parte.substr(0, parte.find(L'.')));
    while (!base.empty() && base.back() == L' ') base.pop_back();
    // Example: "nul.txt" gives "NUL" and "Com1 .log" gives "COM1", both devices; "COM10" has five
    // characters and is not one.
    static const wchar_t* const kFixos[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* fixo : kFixos)
        if (base == fixo) return true;
    // COM0 and LPT0 too, and the superscript digits one, two and three, which Windows also takes
    // for port numbers.
    return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
           ((base[3] >= L'0' && base[3] <= L'9') || base[3] == 0xB9 || base[3] == 0xB2 || base[3] == 0xB3);
}

}  // namespace

bool CasaMascara(const std::wstring& mascara, const std::wstring& texto) {
    // Iterative match that backtracks only to the last "*".
    size_t m = 0, t = 0, estrela = std::wstring::npos, retomada = 0;
    // Example: with "*.bpl" and "a.bpl", "a" fails against ".", so t resumes at 1 and ".bpl"
    // matches. An empty text matches only stars.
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
    // Without a backslash, npos + 1 wraps to 0, so the whole name is the last part.
    std::wstring ultimaParte = nome.substr(nome.find_last_of(L'\\') + 1);
    return std::any_of(mascaras.begin(), mascaras.end(), [&](const std::wstring& mascara) {
        // "*\Bpl" matches "\Bpl" with the star empty, so a Bpl at the root is left out too.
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
    // The bound is <= so that the last part, which ends at the string's end, is also checked.
    while (inicio <= nome.size()) {
        size_t fim = std::min(nome.find(L'\\', inicio), nome.size());
        std::wstring parte = nome.substr(inicio, fim - inicio);
        // A part ending in a dot covers "." and "..". The ":" among the forbidden characters
        // refuses drives and streams.
        if (parte.empty() || parte.back() == L'.' || parte.back() == L' ' || NomeDeDispositivo(parte))
            return std::nullopt;
        for (wchar_t c : parte)
            if (c < 0x20 || std::wstring_view(L"<>:\"|?*").find(c) != std::wstring_view::npos) return std::nullopt;
        inicio = fim + 1;
    }
    return nome;
}

// Example: after the file "a\b", a file "a" is refused through acima_ but a folder "a" is
// accepted. In the other order, the stored file A refuses "a\b".
std::optional<std::wstring> ConjuntoDeNomes::Adiciona(const std::wstring& nome, bool pasta) {
    std::wstring chave = os::Maiusculas(nome);
    if (nomes_.count(chave)) return L"nome repetido no pacote: " + nome;
    if (!pasta && acima_.count(chave)) return L"\"" + nome + L"\" é arquivo e também pasta no pacote";
    for (size_t barra = chave.find(L'\\'); barra != std::wstring::npos; barra = chave.find(L'\\', barra + 1)) {
        std::wstring pai = chave.substr(0, barra);
        auto achado = nomes_.find(pai);
        if (achado != nomes_.end() && !achado->second)
            return L"\"" + nome.substr(0, barra) + L"\" é arquivo e também pasta no pacote";
        acima_.insert(pai);
    }
    nomes_.emplace(chave, pasta);
    return std::nullopt;
}

}  // namespace empacotador
