/*
 * Pure rules for the copy routine: date arithmetic that turns calendar dates into minutes since
 * 1601 for comparing last-write times, the skip-list and excluded-folder tests, and the builders
 * of status text, batch lines and path levels. Nothing here touches the file system; every name
 * test goes through os::MaiusculasDeNome so case is ignored.
 */
#include "install/RegrasCopia.h"

#include "base/Texto.h"
#include "os/Caminhos.h"

namespace install {

namespace {

constexpr wchar_t CR = L'\r';

// Days from 1 January 1970 to a civil date (Howard Hinnant's days_from_civil).
constexpr std::int64_t DiasDesde1970(int ano, int mes, int dia) {
    // Counts years from March, so January and February belong to the previous year and a leap day
    // falls at its end.
    ano -= mes <= 2;
    // Eras of 400 years (146097 days); the negative branch rounds toward minus infinity for years
    // before 0.
    const std::int64_t era = (ano >= 0 ? ano : ano - 399) / 400;
    const std::int64_t anoDaEra = ano - era * 400;
    // Day of the year counted from 1 March: March gives 0 + dia - 1, January gives (153*10 + 2)/5
    // = 306.
    const std::int64_t diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const std::int64_t diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, moving the origin to 1970.
    return era * 146097 + diaDaEra - 719468;
}

// DiasDesde1970(1601, 1, 1) is -134774, so this constant is the 134774 days from 1601 to 1970.
constexpr std::int64_t kDias1601a1970 = -DiasDesde1970(1601, 1, 1);

// Where the file name starts, after the last backslash or colon, as Windows path functions split.
size_t InicioDoNome(const std::wstring& caminho) {
    size_t posicao = caminho.find_last_of(L"\\:");
    return posicao == std::wstring::npos ? 0 : posicao + 1;
}

}  // namespace

// Shifting to the 1601 origin makes MinutosDaData(1601, 1, 1) equal 0, the FILETIME start.
Minutos MinutosDaData(int ano, int mes, int dia) { return (DiasDesde1970(ano, mes, dia) + kDias1601a1970) * 24 * 60; }

bool HorasEquivalentes(std::optional<Minutos> origem, std::optional<Minutos> destino) {
    // With both times unreadable the difference is 1900 minus 1901, -525600 minutes (365 days,
    // 1900 not being a leap year), so the pair is never equivalent.
    Minutos diferenca = origem.value_or(MinutosDaData(1900, 1, 1)) - destino.value_or(MinutosDaData(1901, 1, 1));
    return diferenca == 0 || diferenca == 60 || diferenca == -60;
}

bool NaListaDePulo(const std::wstring& nomeArquivo, const std::wstring& sPular) {
    if (sPular.empty()) return false;
    const std::wstring nome = os::MaiusculasDeNome(nomeArquivo);
    size_t inicio = 0;
    for (;;) {
        size_t fim = sPular.find(L';', inicio);
        // A length of npos takes the rest of the list for the last entry; each entry is trimmed
        // before comparing.
        std::wstring entrada = base::Apara(sPular.substr(inicio, fim == std::wstring::npos ? fim : fim - inicio));
        // Only the name part counts: an entry "C:\Modelos\DanfePos.rtm" matches a file
        // "danfepos.rtm".
        if (os::MaiusculasDeNome(entrada.substr(InicioDoNome(entrada))) == nome) return true;
        if (fim == std::wstring::npos) return false;
        inicio = fim + 1;
    }
}

bool PastaForaDaCopia(const std::wstring& trechoAbaixoDaOrigem) {
    const std::wstring trecho = os::MaiusculasDeNome(trechoAbaixoDaOrigem);
    auto contem = [&trecho](const wchar_t* parte) { return trecho.find(parte) != std::wstring::npos; };
    // Substring tests: a path holding ORVBACKUP anywhere escapes the backup rule, and any name
    // containing LOG, such as "Catalogo", is excluded, hence testing only the part below the
    // source.
    if (contem(L"BACKUP") && !contem(L"ORVBACKUP")) return true;
    return contem(L"BKP") || contem(L"LOG") || contem(L"EMITIDAS");
}

bool NomeDoAtualizadorProtegido(const std::wstring& nomeDestino) { return nomeDestino == L"AtuOrv3.exe"; }

std::wstring TextoStatusCopia(const std::wstring& sStatus, const std::wstring& sOrigem, const std::wstring& sDestino) {
    // The folder shown is the source up to and including its last backslash or colon.
    return sStatus + CR + L"Verificando Diretório " + sOrigem.substr(0, InicioDoNome(sOrigem)) + L"..." + CR +
           L"Copiando..." + CR + L"De: " + sOrigem + CR + L"Para: " + sDestino;
}

std::wstring LiteralDeBatch(const std::wstring& texto) {
    std::wstring saida;
    for (wchar_t c : texto) {
        saida += c;
        // "50%" becomes "50%%", which cmd reads back as "50%".
        if (c == L'%') saida += L'%';
    }
    return saida;
}

std::wstring LinhaCopiaBatch(const std::wstring& sOrigem, const std::wstring& sDestino) {
    return L"Copy \"" + LiteralDeBatch(sOrigem) + L"\" \"" + LiteralDeBatch(sDestino) + L"\" /Y";
}

std::vector<std::wstring> NiveisDoCaminho(const std::wstring& sCaminho) {
    std::vector<std::wstring> niveis;
    size_t inicio = 0;
    // "C:\A\b.txt" gives "C:\", "A\", "b.txt"; an empty path gives no levels.
    while (inicio < sCaminho.size()) {
        size_t barra = sCaminho.find(L'\\', inicio);
        size_t fim = barra == std::wstring::npos ? sCaminho.size() : barra + 1;
        niveis.push_back(sCaminho.substr(inicio, fim - inicio));
        inicio = fim;
    }
    return niveis;
}

}  // namespace install
