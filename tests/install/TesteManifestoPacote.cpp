// The manifest on real folders: SHA-256 by CNG, the release's list of what an installer packs, and
// the comparison of a package with its manifest before an installation.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>

#include "install/Manifesto.h"
#include "install/ManifestoPacote.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Sha256.h"
#include "tests/comum/PastaTeste.h"

namespace {

std::wstring Hex(const std::array<unsigned char, 32>& resumo) { return install::HexadecimalDe(resumo); }

TEST(Sha256, VetoresConhecidosEArquivoDeVariosBlocos) {
    PastaTeste pasta;
    GravaBytes(pasta / L"vazio", "");
    GravaBytes(pasta / L"abc", "abc");
    std::string grande;
    for (size_t i = 0; i < 3 * 1024 * 1024 + 5; ++i) grande += static_cast<char>(i * 7 % 251);
    GravaBytes(pasta / L"grande com espaço", grande);
    EXPECT_EQ(Hex(os::Sha256DeArquivo(pasta / L"vazio")),
              L"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(os::Sha256DeArquivo(pasta / L"abc")),
              L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Three full reads and a short one (computed by Python's hashlib).
    EXPECT_EQ(Hex(os::Sha256DeArquivo(pasta / L"grande com espaço")),
              L"ec2623f73dcc1952ac286d1a0e4b72f10904022864fa6db9558717a7e5a94ec4");
    EXPECT_THROW(os::Sha256DeArquivo(pasta / L"nao existe"), os::Exception);
}

// The comparison reads a listed file only when it has the listed size, and never a name that leads
// to a device: "NUL" in any folder is the null device, which would hash as an empty file.
TEST(Sha256, SoArquivoEmDiscoESoDoTamanhoEsperado) {
    PastaTeste pasta;
    GravaBytes(pasta / L"abc", "abc");
    os::CalculadoraSha256 calculadora;
    const std::optional<std::array<unsigned char, 32>> doTamanho = calculadora.DeArquivoDoTamanho(pasta / L"abc", 3);
    ASSERT_TRUE(doTamanho);
    EXPECT_EQ(Hex(*doTamanho), L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_FALSE(calculadora.DeArquivoDoTamanho(pasta / L"abc", 2));
    EXPECT_FALSE(calculadora.DeArquivoDoTamanho(pasta / L"abc", 4));
    EXPECT_THROW(calculadora.DeArquivo(pasta / L"NUL"), os::Exception);
    EXPECT_THROW(calculadora.DeArquivoDoTamanho(pasta / L"nul", 0), os::Exception);
}

// A release folder as the installers pack it: the package, loose files beside it and folders that
// are no part of an installer.
class PacoteComManifesto : public ::testing::Test {
protected:
    PacoteComManifesto() {
        for (const auto& [relativo, conteudo] : kArquivos) GravaComPastas(pasta / relativo, conteudo);
        GravaComPastas(pasta / L"SFX\\Config.txt", "roteiro");
        GravaComPastas(pasta / L"Arquivos\\NFe\\OrvNFe.dll", "fora desta seção");
        GravaComPastas(pasta / L"Arquivos\\Sped\\NFe", "um arquivo com o nome excluído");
    }

    std::vector<std::wstring> Confere() {
        return install::ConfereManifesto(pasta.Caminho(), [this] { ++respostas; });
    }

    const std::vector<std::pair<std::wstring, std::string>> kArquivos = {
        {L"Instalador_Orvana.exe", "programa"},
        {L"GDS32.DLL", "cliente"},
        {L"Arquivos\\Versão.txt", "3.0.0.0"},
        {L"Arquivos\\Versao_Sistema\\Sistema.exe", std::string(200 * 1024, 's')},
        {L"Arquivos\\Versao_Sistema\\Nome com espaço.bpl", "bpl"},
        {L"Arquivos\\Vazia\\vazio.txt", ""},
    };
    PastaTeste pasta;
    int respostas = 0;
};

TEST_F(PacoteComManifesto, ReleaseListaOQueOInstaladorEmpacotaEOPacoteConfere) {
    const std::vector<std::wstring> soltos = {L"GDS32.DLL", L"Instalador_Orvana.exe", L"ProgCenso.exe"};
    std::vector<std::wstring> lista = install::ArquivosDoInstalador(pasta.Caminho(), soltos, {L"nfe"});
    std::sort(lista.begin(), lista.end());
    // ProgCenso.exe is not in this release folder; NFe is left out as a folder and as a file name.
    EXPECT_EQ(lista, (std::vector<std::wstring>{L"Arquivos\\Vazia\\vazio.txt",
                                                L"Arquivos\\Versao_Sistema\\Nome com espaço.bpl",
                                                L"Arquivos\\Versao_Sistema\\Sistema.exe", L"Arquivos\\Versão.txt",
                                                L"GDS32.DLL", L"Instalador_Orvana.exe"}));

    // What the installer unpacks: what the section left out is not there.
    DeleteFileW((pasta / L"Arquivos\\NFe\\OrvNFe.dll").c_str());
    RemoveDirectoryW((pasta / L"Arquivos\\NFe").c_str());
    DeleteFileW((pasta / L"Arquivos\\Sped\\NFe").c_str());
    install::GravaManifesto(pasta.Caminho(), lista, pasta / install::kManifestoDoPacote);
    // Each line against the file it names.
    const std::vector<install::EntradaManifesto> entradas = install::LeManifesto(LeBytes(pasta / install::kManifestoDoPacote));
    ASSERT_EQ(entradas.size(), lista.size());
    for (const install::EntradaManifesto& entrada : entradas) {
        SCOPED_TRACE(testing::PrintToString(entrada.sCaminho));
        EXPECT_EQ(entrada.iTamanho, LeBytes(pasta / entrada.sCaminho).size());
        EXPECT_EQ(entrada.resumo, os::Sha256DeArquivo(pasta / entrada.sCaminho));
    }
    // A package listed again lists the same: the manifest never lists itself.
    EXPECT_EQ(install::ArquivosDoInstalador(pasta.Caminho(), soltos, {L"NFe"}).size(), lista.size());

    // Whole as written, a customer's arqcam.ini beside the program too (the SFX folder of the release
    // folder is no part of the package either).
    GravaBytes(pasta / L"arqcam.ini", "servidor:C:\\dados.fdb");
    EXPECT_EQ(Confere(), std::vector<std::wstring>{});
    // The calling thread answers before each file it reads and once more at its end; a helper
    // thread reads the others.
    EXPECT_GE(respostas, 1);
    EXPECT_LE(respostas, 7);

    // One byte changed, one file gone, one byte more, one file put in.
    std::string sistema = LeBytes(pasta / L"Arquivos\\Versao_Sistema\\Sistema.exe");
    sistema[100 * 1024] = 'x';
    GravaBytes(pasta / L"Arquivos\\Versao_Sistema\\Sistema.exe", sistema);
    DeleteFileW((pasta / L"Arquivos\\Versão.txt").c_str());
    GravaBytes(pasta / L"GDS32.DLL", "cliente!");
    GravaComPastas(pasta / L"Arquivos\\Versao_Sistema\\Novo.dll", "");
    EXPECT_EQ(Confere(), (std::vector<std::wstring>{
                             L"Arquivos\\Versao_Sistema\\Novo.dll: não consta do manifesto",
                             L"Arquivos\\Versao_Sistema\\Sistema.exe: conteúdo diferente do manifesto (SHA-256)",
                             L"Arquivos\\Versão.txt: falta no pacote",
                             L"GDS32.DLL: maior do que no manifesto (8 bytes; o manifesto diz 7)",
                         }));
}

TEST_F(PacoteComManifesto, SemManifestoNadaAConferirManifestoInvalidoRecusa) {
    EXPECT_EQ(Confere(), std::vector<std::wstring>{});
    EXPECT_EQ(respostas, 0);

    GravaBytes(pasta / install::kManifestoDoPacote,
               "\xEF\xBB\xBF" + std::string(64, '0') + " 8 Instalador_Orvana.exe\r\n" + std::string(64, '0') +
                   " 5 ..\\Windows\\win.ini\r\n");
    EXPECT_EQ(Confere(), std::vector<std::wstring>{L"Arquivos\\Manifesto.txt, linha 2: caminho inválido ou fora do "
                                                   L"pacote: \"..\\Windows\\win.ini\""});

    // A package with nothing listed: whatever is under Arquivos was not made by the release.
    GravaBytes(pasta / install::kManifestoDoPacote, "\xEF\xBB\xBF");
    const std::vector<std::wstring> problemas = Confere();
    EXPECT_EQ(problemas.size(), 6u);  // four files of the package, and the two of the other sections
    EXPECT_EQ(problemas.front(), L"Arquivos\\NFe\\OrvNFe.dll: não consta do manifesto");
}

// The walk alone says what the package holds: a listed name spelt in other letter case is the file the
// folder spells (and its line names it so); a listed file in a folder beside the program that is not
// "Arquivos" is missing, as the walk does not look there, whatever lies there.
TEST_F(PacoteComManifesto, NomesComoAPastaOsGrafaEForaDoPercursoFaltam) {
    GravaComPastas(pasta / L"Outra\\x.txt", "fora do pacote");
    install::GravaManifesto(pasta.Caminho(),
                   {L"INSTALADOR_ORVANA.EXE", L"arquivos\\Versão.txt", L"ARQUIVOS\\versao_sistema\\sistema.exe",
                    L"Arquivos\\Versao_Sistema\\Nome com espaço.bpl", L"Arquivos\\Vazia\\vazio.txt",
                    L"Arquivos\\NFe\\OrvNFe.dll", L"Arquivos\\Sped\\NFe", L"Outra\\x.txt"},
                   pasta / install::kManifestoDoPacote);
    EXPECT_EQ(Confere(), std::vector<std::wstring>{L"Outra\\x.txt: falta no pacote"});

    std::string sistema = LeBytes(pasta / L"Arquivos\\Versao_Sistema\\Sistema.exe");
    sistema.front() = 'x';
    GravaBytes(pasta / L"Arquivos\\Versao_Sistema\\Sistema.exe", sistema);
    EXPECT_EQ(Confere(), (std::vector<std::wstring>{
                             L"Arquivos\\Versao_Sistema\\Sistema.exe: conteúdo diferente do manifesto (SHA-256)",
                             L"Outra\\x.txt: falta no pacote",
                         }));
}

// Many files, read by two threads: each verdict lands on its own file, whichever thread read it,
// and a file another program holds shut is its own line.
TEST(ManifestoPacote, CadaArquivoLidoLadoALadoRecebeOSeuVeredito) {
    PastaTeste pasta;
    GravaBytes(pasta / L"Instalador_Orvana.exe", "programa");
    std::vector<std::wstring> lista = {L"Instalador_Orvana.exe"};
    for (int i = 0; i < 40; ++i) {
        const std::wstring nome = L"Arquivos\\Modulo" + std::to_wstring(i) + L".bpl";
        // Every seventh past the read block, so the threads finish out of order.
        const size_t tamanho = static_cast<size_t>(i % 7 == 0 ? (1 << 20) + i : i * 97);
        GravaComPastas(pasta / nome, std::string(tamanho, static_cast<char>('a' + i % 26)));
        lista.push_back(nome);
    }
    install::GravaManifesto(pasta.Caminho(), lista, pasta / install::kManifestoDoPacote);
    ASSERT_EQ(install::ConfereManifesto(pasta.Caminho(), [] {}), std::vector<std::wstring>{});

    // Same sizes, other bytes: every fifth file, the large ones among them.
    std::vector<std::wstring> esperado;
    for (int i = 0; i < 40; i += 5) {
        const std::wstring nome = L"Arquivos\\Modulo" + std::to_wstring(i) + L".bpl";
        std::string bytes = LeBytes(pasta / nome);
        bytes.back() ^= 1;
        GravaBytes(pasta / nome, bytes);
        esperado.push_back(nome + L": conteúdo diferente do manifesto (SHA-256)");
    }
    os::HandleKernel preso(CreateFileW((pasta / L"Arquivos\\Modulo3.bpl").c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(preso);
    std::vector<std::wstring> problemas = install::ConfereManifesto(pasta.Caminho(), [] {});
    ASSERT_EQ(problemas.size(), esperado.size() + 1);
    const auto trancado = std::find_if(problemas.begin(), problemas.end(), [](const std::wstring& linha) {
        return linha.rfind(L"Arquivos\\Modulo3.bpl: não pôde ser lido: ", 0) == 0;
    });
    ASSERT_NE(trancado, problemas.end());
    problemas.erase(trancado);
    std::sort(esperado.begin(), esperado.end());
    std::sort(problemas.begin(), problemas.end());
    EXPECT_EQ(problemas, esperado);
}

}  // namespace
