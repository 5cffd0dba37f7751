/*
 * Reads, writes and compares package manifests in memory, touching no file. LeManifesto checks the
 * byte-order mark, cuts the bytes at each CR LF and decodes the line from UTF-8. LeLinha then
 * takes the hash, size and path from fixed positions, and a map keyed by the upper-cased name
 * refuses a repeated path. TextoDoManifesto writes entries in the order and layout that
 * LeManifesto reads back. ComparaComManifesto pairs manifest entries with walked files by
 * upper-cased name, and hashes only the files whose sizes agree.
 */
#include "install/Manifesto.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"

namespace install {

namespace {

const std::string kMarcaUtf8 = "\xEF\xBB\xBF";
constexpr size_t kDigitosTamanho = 20;  // 2^64 - 1 has 20 digits

// Names equal apart from letter case still get a fixed order, since the raw text breaks the tie.
// The writer and the problem list both sort with this, so their outputs are stable.
bool AntesNoManifesto(const std::wstring& a, const std::wstring& b) {
    const std::wstring ma = os::MaiusculasDeNome(a), mb = os::MaiusculasDeNome(b);
    return ma != mb ? ma < mb : a < b;
}

// Upper-case hex letters give -1 here, so a hash written in upper case is refused.
int ValorHex(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// Layout by position: characters 0 to 63 are the hash, 64 is a blank, the size runs from 65 to the
// next blank, and the path is the rest of the line.
EntradaManifesto LeLinha(const std::wstring& linha) {
    EntradaManifesto entrada;
    if (linha.size() < 64 + 1 || linha[64] != L' ') throw os::Exception(L"o SHA-256 deve ter 64 dígitos hexadecimais");
    for (size_t i = 0; i < 32; ++i) {
        const int alto = ValorHex(linha[2 * i]), baixo = ValorHex(linha[2 * i + 1]);
        if (alto < 0 || baixo < 0) throw os::Exception(L"o SHA-256 deve ter 64 dígitos hexadecimais minúsculos");
        entrada.resumo[i] = static_cast<unsigned char>(alto * 16 + baixo);
    }
    // A blank right at 65 means an empty size field. Over 20 digits is refused before any digit is
    // read.
    const size_t fimTamanho = linha.find(L' ', 65);
    if (fimTamanho == std::wstring::npos || fimTamanho == 65 || fimTamanho - 65 > kDigitosTamanho)
        throw os::Exception(L"falta o tamanho, ou ele não é um número");
    for (size_t i = 65; i < fimTamanho; ++i) {
        const wchar_t c = linha[i];
        const unsigned long long digito = static_cast<unsigned long long>(c - L'0');
        // The check runs before multiplying, so the value never wraps. With digit 6, the running
        // value may be at most (18446744073709551615 - 6) / 10 = 1844674407370955160; one more is
        // refused. The c < '0' test comes first, so a wrapped digit is never the deciding value.
        if (c < L'0' || c > L'9' || entrada.iTamanho > (~0ull - digito) / 10)
            throw os::Exception(L"o tamanho não é um número");
        entrada.iTamanho = entrada.iTamanho * 10 + digito;
    }
    // Not trimmed: blanks at the path's end stay, and CaminhoDeManifestoValido then refuses them.
    entrada.sCaminho = linha.substr(fimTamanho + 1);
    if (!CaminhoDeManifestoValido(entrada.sCaminho))
        throw os::Exception(L"caminho inválido ou fora do pacote: \"" + entrada.sCaminho + L"\"");
    return entrada;
}

}  // namespace

bool CaminhoDeManifestoValido(const std::wstring& sCaminho) {
    if (sCaminho.empty() || sCaminho.front() == L'\\') return false;
    for (wchar_t c : sCaminho)
        if (c < 0x20 || std::wstring_view(L"/:<>\"|?*").find(c) != std::wstring_view::npos) return false;
    size_t inicio = 0;
    while (true) {
        // A trailing or doubled backslash yields an empty part, which the next test refuses.
        const size_t fim = std::min(sCaminho.find(L'\\', inicio), sCaminho.size());
        const std::wstring parte = sCaminho.substr(inicio, fim - inicio);
        if (parte.empty() || parte.back() == L'.' || parte.back() == L' ') return false;  // also "." and ".."
        if (fim == sCaminho.size()) return true;
        inicio = fim + 1;
    }
}

std::wstring HexadecimalDe(const ResumoSha256& resumo) {
    static const wchar_t kDigitos[] = L"0123456789abcdef";
    std::wstring texto;
    // High nibble first, so the byte 0x3f becomes "3f", matching what ValorHex reads back.
    for (unsigned char byte : resumo) {
        texto += kDigitos[byte >> 4];
        texto += kDigitos[byte & 15];
    }
    return texto;
}

std::string TextoDoManifesto(std::vector<EntradaManifesto> entradas) {
    std::sort(entradas.begin(), entradas.end(), [](const EntradaManifesto& a, const EntradaManifesto& b) {
        return AntesNoManifesto(a.sCaminho, b.sCaminho);
    });
    std::string texto = kMarcaUtf8;
    for (const EntradaManifesto& e : entradas)
        texto += os::ParaUtf8(HexadecimalDe(e.resumo) + L" " + std::to_wstring(e.iTamanho) + L" " + e.sCaminho) + "\r\n";
    return texto;
}

std::vector<EntradaManifesto> LeManifesto(const std::string& bytes) {
    // Bytes shorter than the mark compare unequal too, so an empty input is refused here.
    if (bytes.compare(0, kMarcaUtf8.size(), kMarcaUtf8) != 0)
        throw os::Exception(L"linha 1: falta a marca de UTF-8 no início do arquivo");
    std::vector<EntradaManifesto> entradas;
    std::map<std::wstring, size_t> vistos;  // name as Windows compares it -> its line
    size_t inicio = kMarcaUtf8.size();
    // A file holding only the mark yields no entries. A last line without CR LF is refused, not
    // read.
    for (size_t iLinha = 1; inicio < bytes.size(); ++iLinha) {
        const size_t fim = bytes.find("\r\n", inicio);
        const std::wstring onde = L"linha " + std::to_wstring(iLinha) + L": ";
        if (fim == std::string::npos) throw os::Exception(onde + L"a linha não termina com CR LF");
        const std::optional<std::wstring> linha = os::DeUtf8(bytes.substr(inicio, fim - inicio));
        if (!linha) throw os::Exception(onde + L"o texto não está em UTF-8");
        try {
            entradas.push_back(LeLinha(*linha));
        } catch (const os::Exception& erro) {
            throw os::Exception(onde + erro.Mensagem());
        }
        // When the name is already a key, the map keeps the first line's number, which the error
        // reports.
        const auto [anterior, novo] = vistos.emplace(os::MaiusculasDeNome(entradas.back().sCaminho), iLinha);
        if (!novo)
            throw os::Exception(onde + L"o arquivo já foi listado na linha " + std::to_wstring(anterior->second));
        inicio = fim + 2;
    }
    return entradas;
}

std::vector<std::wstring> ComparaComManifesto(
    const std::vector<EntradaManifesto>& manifesto, const std::vector<ArquivoDoPacote>& arquivos,
    const std::function<std::vector<ResumoOuErro>(const std::vector<std::wstring>&)>& resumosDe) {
    // Each match is erased from this map, so whatever is left after the loop is absent from the
    // manifest.
    std::map<std::wstring, const ArquivoDoPacote*> presentes;
    for (const ArquivoDoPacote& arquivo : arquivos) presentes.emplace(os::MaiusculasDeNome(arquivo.sCaminho), &arquivo);
    std::vector<std::pair<std::wstring, std::wstring>> problemas;  // path, what is wrong
    std::vector<std::wstring> aResumir;                            // sizes match: the contents decide
    std::vector<const EntradaManifesto*> esperados;                // the entry of each of those
    for (const EntradaManifesto& entrada : manifesto) {
        const auto achado = presentes.find(os::MaiusculasDeNome(entrada.sCaminho));
        if (achado == presentes.end()) {
            problemas.emplace_back(entrada.sCaminho, L"falta no pacote");
            continue;
        }
        const ArquivoDoPacote& arquivo = *achado->second;
        presentes.erase(achado);
        const std::wstring tamanhos = L" (" + std::to_wstring(arquivo.iTamanho) + L" bytes; o manifesto diz " +
                                      std::to_wstring(entrada.iTamanho) + L")";
        // A size mismatch is reported without reading the file.
        if (arquivo.iTamanho < entrada.iTamanho) {
            problemas.emplace_back(arquivo.sCaminho, L"menor do que no manifesto" + tamanhos);
        } else if (arquivo.iTamanho > entrada.iTamanho) {
            problemas.emplace_back(arquivo.sCaminho, L"maior do que no manifesto" + tamanhos);
        } else {
            aResumir.push_back(arquivo.sCaminho);
            esperados.push_back(&entrada);
        }
    }
    // resumosDe is called once, and only when some size matched; its answers are paired with
    // esperados by index.
    if (!aResumir.empty()) {
        const std::vector<ResumoOuErro> resumos = resumosDe(aResumir);
        if (resumos.size() != aResumir.size())
            throw os::Exception(L"O cálculo do SHA-256 não respondeu por todos os arquivos do pacote.");
        for (size_t i = 0; i < aResumir.size(); ++i) {
            if (const std::wstring* erro = std::get_if<std::wstring>(&resumos[i]))
                problemas.emplace_back(aResumir[i], L"não pôde ser lido: " + *erro);
            else if (std::get<ResumoSha256>(resumos[i]) != esperados[i]->resumo)
                problemas.emplace_back(aResumir[i], L"conteúdo diferente do manifesto (SHA-256)");
        }
    }
    // Only files flagged bDeveConstar are reported. Unlisted files beside the program stay silent.
    for (const auto& [chave, arquivo] : presentes)
        if (arquivo->bDeveConstar) problemas.emplace_back(arquivo->sCaminho, L"não consta do manifesto");
    std::sort(problemas.begin(), problemas.end(),
              [](const auto& a, const auto& b) { return AntesNoManifesto(a.first, b.first); });
    std::vector<std::wstring> linhas;
    for (const auto& [caminho, causa] : problemas) linhas.push_back(caminho + L": " + causa);
    return linhas;
}

}  // namespace install
