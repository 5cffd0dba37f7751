// The package's version file and the installed-programs list when things are not where they should be. This
// program runs from a folder of its own: it puts a Versao.txt beside itself, and the ProgCenso.exe
// there is a stand-in that writes its list only after the installer stopped waiting.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/Versoes.h"
#include "install/VersoesRegras.h"
#include "os/Arquivos.h"
#include "os/PastasEspeciais.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "tests/install/PastaAtual.h"
#include "tests/progcenso/EntradasDesinstalacao.h"

namespace {

// The package's file, with its accented name spelled by code point, so that a wrongly encoded
// literal in the program cannot meet an equally wrong one here.
const std::wstring nomeVersaoPacote = L"Vers\u00E3o.txt";

std::string Utf16(const std::wstring& texto, bool bigEndian) {
    std::string bytes;
    for (wchar_t c : texto) {
        char alto = static_cast<char>(c >> 8), baixo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{alto, baixo} : std::string{baixo, alto};
    }
    return bytes;
}

// A program's folder with its package folder, under a test folder.
struct CenarioVersoes : ::testing::Test {
    CenarioVersoes() { os::CriaPasta(pacote); }
    std::vector<std::wstring> Versoes() const { return install::LeArquivoDeVersoes(pacote, pasta.Caminho()); }
    PastaTeste pasta;
    const std::wstring pacote = pasta / L"Arquivos\\";
    const std::wstring versaoAoLado = pasta / L"Versao.txt";
    DialogosRoteirizados dialogos;
};

TEST_F(CenarioVersoes, ArquivoDoPacoteEmCadaCodificacao) {
    GravaBytes(versaoAoLado, "NFe: 1.0\r\n");
    const std::vector<std::wstring> linhas{L"NFe: 4.0.2", L"Observação: só teste"};
    struct Codificacao {
        const char* nome;
        std::string bytes;
    };
    const Codificacao codificacoes[] = {
        {"UTF-8", "\xEF\xBB\xBFNFe: 4.0.2\r\nObserva\xC3\xA7\xC3\xA3o: s\xC3\xB3 teste\r\n"},
        {"UTF-16 LE", Utf16(L"\uFEFFNFe: 4.0.2\r\nObserva\u00E7\u00E3o: s\u00F3 teste", false)},
        {"UTF-16 BE", Utf16(L"\uFEFFNFe: 4.0.2\r\nObserva\u00E7\u00E3o: s\u00F3 teste\r\n", true)},
        {"ANSI", "NFe: 4.0.2\nObserva\xE7\xE3o: s\xF3 teste"},
    };
    for (const auto& codificacao : codificacoes) {
        GravaBytes(pacote + nomeVersaoPacote, codificacao.bytes);
        const std::vector<std::wstring> lidas = Versoes();
        EXPECT_EQ(lidas, linhas) << codificacao.nome;
        EXPECT_EQ(install::VersaoNoArquivoDeVersoes(lidas, L"NFe"), L"4.0.2") << codificacao.nome;
    }
    EXPECT_TRUE(dialogos.exibidas.empty());
}

TEST_F(CenarioVersoes, SemArquivoDoPacoteLeOQueEstaAoLadoDoPrograma) {
    GravaBytes(pacote + L"Versao.txt", "NFe: 3.0\r\n");  // only the accented name counts in the package
    GravaBytes(versaoAoLado, "NFe: 1.0\r\nMDFe: 2.0\r\n");
    EXPECT_EQ(Versoes(), (std::vector<std::wstring>{L"NFe: 1.0", L"MDFe: 2.0"}));

    os::ApagaArquivo(versaoAoLado);
    EXPECT_TRUE(Versoes().empty());
    EXPECT_EQ(install::VersaoNoArquivoDeVersoes(Versoes(), L"NFe"), L"");
    EXPECT_TRUE(dialogos.exibidas.empty());
}

TEST_F(CenarioVersoes, ProgCensoLentoDemaisFicaSoALeituraPropria) {
    EntradasDesinstalacao entradas;
    entradas.Cria(L"A", {{L"DisplayName", L"Programa " + entradas.Marca()}});
    PastaAtual atual(pasta.Caminho());

    const std::vector<std::wstring> linhas = install::ListaDeProgramasInstalados();

    EXPECT_EQ(LinhasCom(linhas, entradas.Marca()), std::vector<std::wstring>{L"Programa " + entradas.Marca()});
    EXPECT_EQ(std::find(linhas.begin(), linhas.end(), L"Lista tardia"), linhas.end());
    EXPECT_TRUE(dialogos.exibidas.empty());

    // The stand-in still runs and writes its list late; wait for it so the folder can go.
    for (int espera = 0; espera < 100 && !os::ArquivoExiste(pasta / L"Lista.txt"); ++espera) Sleep(100);
    Sleep(200);
}

}  // namespace
