// The manifest's text and its comparison with what a package holds, apart from the file system.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/Manifesto.h"
#include "os/Excecoes.h"

namespace {

// A digest with every byte set to valor, so its hex text is that byte's two digits repeated, as
// Repete("01", 32) stands for Resumo(0x01) in the expected text below.
install::ResumoSha256 Resumo(unsigned char valor) {
    install::ResumoSha256 r;
    r.fill(valor);
    return r;
}

// Joins vezes copies of parte; with vezes 0 the result is empty.
std::string Repete(const std::string& parte, size_t vezes) {
    std::string texto;
    for (size_t i = 0; i < vezes; ++i) texto += parte;
    return texto;
}

// Prefix that every manifest must begin with; the first refused case, which lacks it, is reported
// as "falta a marca de UTF-8".
const std::string kMarca = "\xEF\xBB\xBF";
// A well-formed hash field: 64 lowercase hex digits. Uppercase digits and 63 digits are both
// refused below.
const std::string kHash = std::string(64, 'a');

TEST(Manifesto, TextoOrdenadoLidoDeVolta) {
    // Given out of order, with a size of 0 and the largest 64-bit size (one more,
    // 18446744073709551616, is refused below), a non-ASCII path and a ".." inside a name.
    const std::vector<install::EntradaManifesto> entradas = {
        {L"Arquivos\\Versao_Sistema\\Nome com espaços e ç.bpl", 7, Resumo(0x01)},
        {L"arquivos\\b.txt", 0, Resumo(0xff)},
        {L"GDS32.DLL", 18446744073709551615ull, Resumo(0xab)},
        {L"Arquivos\\日本\\a..b", 3, Resumo(0x10)},
    };
    // Case-insensitive order puts "arquivos\b.txt" first, since 'b' sorts before 'v'. Non-ASCII
    // characters come out as their UTF-8 bytes.
    const std::string texto = install::TextoDoManifesto(entradas);
    // Sorted with letter case ignored; hash, size and path on each line, CR LF after every line.
    EXPECT_EQ(texto, kMarca + Repete("ff", 32) + " 0 arquivos\\b.txt\r\n" + Repete("01", 32) +
                         " 7 Arquivos\\Versao_Sistema\\Nome com espa\xC3\xA7os e \xC3\xA7.bpl\r\n" + Repete("10", 32) +
                         " 3 Arquivos\\\xE6\x97\xA5\xE6\x9C\xAC\\a..b\r\n" + Repete("ab", 32) +
                         " 18446744073709551615 GDS32.DLL\r\n");
    // The read-back order follows the text, so lidas[0] is the entry that was second in entradas.
    const std::vector<install::EntradaManifesto> lidas = install::LeManifesto(texto);
    ASSERT_EQ(lidas.size(), 4u);
    EXPECT_EQ(lidas[0].sCaminho, L"arquivos\\b.txt");
    EXPECT_EQ(lidas[1].sCaminho, L"Arquivos\\Versao_Sistema\\Nome com espaços e ç.bpl");
    EXPECT_EQ(lidas[1].iTamanho, 7u);
    EXPECT_EQ(lidas[1].resumo, Resumo(0x01));
    EXPECT_EQ(lidas[2].sCaminho, L"Arquivos\\日本\\a..b");
    EXPECT_EQ(lidas[3].iTamanho, 18446744073709551615ull);
    EXPECT_EQ(lidas[3].resumo, Resumo(0xab));
    // The mark with no lines is an empty manifest, not an error.
    EXPECT_TRUE(install::LeManifesto(kMarca).empty());  // a package of nothing
}

// A line out of the format, or a path that would leave the package, refuses the whole manifest,
// naming the line.
TEST(Manifesto, LinhasRecusadas) {
    // Each case pairs the bytes with the start of the message they must raise.
    const struct {
        std::string bytes;
        const wchar_t* causa;
    } casos[] = {
        {kHash + " 12 a.dll\r\n", L"linha 1: falta a marca de UTF-8"},
        {kMarca + kHash + " 12 a.dll\r\n" + kHash + " 1 b.dll", L"linha 2: a linha não termina com CR LF"},
        {kMarca + kHash + " 12 a.dll\n", L"linha 1: a linha não termina com CR LF"},
        {kMarca + Repete("AB", 32) + " 12 a.dll\r\n", L"linha 1: o SHA-256"},
        {kMarca + std::string(63, 'a') + " 12 a.dll\r\n", L"linha 1: o SHA-256"},
        {kMarca + kHash + "  12 a.dll\r\n", L"linha 1: falta o tamanho"},
        {kMarca + kHash + " a.dll\r\n", L"linha 1: falta o tamanho"},
        {kMarca + kHash + " 12\r\n", L"linha 1: falta o tamanho"},
        {kMarca + kHash + " -1 a.dll\r\n", L"linha 1: o tamanho não é um número"},
        {kMarca + kHash + " 18446744073709551616 a.dll\r\n", L"linha 1: o tamanho não é um número"},
        {kMarca + kHash + " 12 a\xC3.dll\r\n", L"linha 1: o texto não está em UTF-8"},
        {kMarca + kHash + " 1 A.dll\r\n" + kHash + " 1 a.DLL\r\n", L"linha 2: o arquivo já foi listado na linha 1"},
        {kMarca + "\r\n", L"linha 1: o SHA-256"},
        {kMarca + kHash + " 12 \r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 ..\\Sistema.exe\r\n", L"linha 1: caminho inválido ou fora do pacote: \"..\\Sistema.exe\""},
        {kMarca + kHash + " 12 Arquivos\\..\\..\\x\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 \\Windows\\x.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 \\\\srv\\c\\x.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 C:\\x.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos\\a.dll:fluxo\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos/a.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos\\\\a.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos\\.\\a.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos.\\a.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos \\a.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos\\a?.dll\r\n", L"linha 1: caminho inválido"},
        {kMarca + kHash + " 12 Arquivos\\a\tb.dll\r\n", L"linha 1: caminho inválido"},
    };
    // A case that parses without throwing is a failure.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.bytes);
        try {
            install::LeManifesto(caso.bytes);
            ADD_FAILURE() << "aceito";
        } catch (const os::Exception& erro) {
            // rfind(causa, 0) == 0 checks that the message starts with causa, so a message may
            // carry more text after it, such as the quoted path.
            EXPECT_EQ(erro.Mensagem().rfind(caso.causa, 0), 0u) << erro.what();
        }
    }
}

// Every way a package can differ from its manifest, in one package: each file named once, in path
// order, and the SHA-256 asked only of files whose size matches.
TEST(Manifesto, ComparacaoNomeiaCadaDiferenca) {
    // One entry for each kind of difference, plus Sub\Caixa.bpl, which is listed in other letter
    // case than the package spells it.
    const std::vector<install::EntradaManifesto> manifesto = {
        {L"Arquivos\\Igual.bpl", 10, Resumo(1)},       {L"Arquivos\\Alterado.bpl", 10, Resumo(2)},
        {L"Arquivos\\Falta.bpl", 10, Resumo(3)},       {L"Arquivos\\Menor.bpl", 10, Resumo(4)},
        {L"Arquivos\\Maior.bpl", 10, Resumo(5)},       {L"Instalador_Orvana.exe", 4, Resumo(6)},
        {L"Arquivos\\Ilegível.bpl", 1, Resumo(7)},     {L"Arquivos\\Sub\\Caixa.bpl", 2, Resumo(8)},
    };
    // Extra.bpl is unlisted and flagged true, and it is reported. arqcam.ini is unlisted and
    // flagged false, and it is not reported. Menor and Maior differ only in size.
    const std::vector<install::ArquivoDoPacote> arquivos = {
        {L"Arquivos\\Igual.bpl", 10, true},       {L"Arquivos\\Alterado.bpl", 10, true},
        {L"Arquivos\\Menor.bpl", 9, true},        {L"Arquivos\\Maior.bpl", 11, true},
        {L"Arquivos\\Extra.bpl", 1, true},        {L"Instalador_Orvana.exe", 4, false},
        {L"arqcam.ini", 5, false},                {L"Arquivos\\Ilegível.bpl", 1, true},
        {L"ARQUIVOS\\sub\\caixa.BPL", 2, true},
    };
    // Collects every path the comparison asks to hash, in the spelling the package gives it.
    std::vector<std::wstring> pedidos;
    int chamadas = 0;
    // Stands in for hashing: one result per requested path, pushed in request order. A text
    // instead of a digest becomes the "não pôde ser lido" line.
    const auto resumoDe = [&](const std::vector<std::wstring>& caminhos) {
        ++chamadas;
        std::vector<install::ResumoOuErro> resumos;
        for (const std::wstring& caminho : caminhos) {
            pedidos.push_back(caminho);
            // Resumo(0x22) differs from the listed Resumo(2), so only Alterado.bpl is reported for
            // content.
            if (caminho == L"Arquivos\\Alterado.bpl") resumos.emplace_back(Resumo(0x22));
            else if (caminho == L"Arquivos\\Ilegível.bpl") resumos.emplace_back(L"acesso negado");
            else if (caminho == L"Arquivos\\Igual.bpl") resumos.emplace_back(Resumo(1));
            else if (caminho == L"Instalador_Orvana.exe") resumos.emplace_back(Resumo(6));
            else resumos.emplace_back(Resumo(8));
        }
        // The fallback Resumo(8) matches the listing of Sub\Caixa.bpl, so the case-differing name
        // gives no line.
        return resumos;
    };
    // Results are sorted by path. Menor (9 bytes) and Maior (11 bytes) are decided by size alone,
    // and Falta.bpl is never asked for.
    EXPECT_EQ(install::ComparaComManifesto(manifesto, arquivos, resumoDe),
              (std::vector<std::wstring>{
                  L"Arquivos\\Alterado.bpl: conteúdo diferente do manifesto (SHA-256)",
                  L"Arquivos\\Extra.bpl: não consta do manifesto",
                  L"Arquivos\\Falta.bpl: falta no pacote",
                  L"Arquivos\\Ilegível.bpl: não pôde ser lido: acesso negado",
                  L"Arquivos\\Maior.bpl: maior do que no manifesto (11 bytes; o manifesto diz 10)",
                  L"Arquivos\\Menor.bpl: menor do que no manifesto (9 bytes; o manifesto diz 10)",
              }));
    // Every file whose size matches, asked in one call (so they can be hashed side by side).
    EXPECT_EQ(chamadas, 1);
    // Sorted because the order of requests within the call is not what is checked.
    std::sort(pedidos.begin(), pedidos.end());
    // "ARQUIVOS" sorts first because 'R' precedes 'r'. The hash is requested under the package's
    // spelling of the name.
    EXPECT_EQ(pedidos, (std::vector<std::wstring>{L"ARQUIVOS\\sub\\caixa.BPL", L"Arquivos\\Alterado.bpl",
                                                  L"Arquivos\\Igual.bpl", L"Arquivos\\Ilegível.bpl",
                                                  L"Instalador_Orvana.exe"}));
    // The package as listed is whole.
    EXPECT_TRUE(install::ComparaComManifesto({manifesto[0]}, {arquivos[0], arquivos[6]}, resumoDe).empty());
}

}  // namespace
