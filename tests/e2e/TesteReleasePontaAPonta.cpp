// The release road end to end, smaller than the demonstration: a build workstation laid out in the
// test prefix (drive X:, C:\Compilado, the build share), the real Instalador_Orvana.exe run with
// -CriarIntaladores and driven through its options and progress windows, a real FTP server; then one
// of the installers it made, run as a customer would, extracts itself and its wizard makes a first
// installation. What each step left is checked where the next one, or the customer, finds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "install/BplsEspecificas.h"
#include "install/ManifestoPacote.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/Pedidos.h"
#include "tests/condutor/Roteiro.h"
#include "tests/condutor/RoteiroRelease.h"
#include "tests/e2e/Estacao.h"
#include "tests/e2e/Pacote.h"
#include "tests/release/ServidorFTPTeste.h"

namespace {

namespace fs = std::filesystem;

std::string Conteudo(const std::wstring& caminho) {
    return os::ArquivoExiste(caminho) ? LeBytes(caminho) : "(ausente)";
}

// Programs and archives are compared whole, and a difference is named, not printed.
::testing::AssertionResult MesmoConteudo(const std::wstring& caminho, const std::string& esperado) {
    if (Conteudo(caminho) == esperado) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << os::ParaUtf8(caminho) << " difere do esperado";
}

std::set<std::wstring> Nomes(const std::wstring& pasta) {
    std::set<std::wstring> nomes;
    if (os::PastaExiste(pasta))
        for (const auto& entrada : fs::directory_iterator(pasta)) nomes.insert(entrada.path().filename().wstring());
    return nomes;
}

// Ends the process if it is still running when the test leaves.
struct Encerra {
    const os::Processo& processo;
    ~Encerra() {
        if (!processo.Espera(0)) processo.Termina(1);
    }
};

class ReleasePontaAPonta : public ::testing::Test {
protected:
    ReleasePontaAPonta() {
        // The release reads the account's password as the workstation keeps it: outside every file.
        SetEnvironmentVariableW(L"ORVANA_SENHA_FTP", servidor.Senha().c_str());
        DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
    }
    // The prefix's C:\Compilado and drive X: are shared with other tests: they expect them empty.
    ~ReleasePontaAPonta() override {
        SetEnvironmentVariableW(L"ORVANA_SENHA_FTP", nullptr);
        DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
        if (montada) DesmontaEstacao(*montada);
    }

    ServidorFTPTeste servidor;
    PastaTeste ferramenta;                       // where the maker runs Instalador_Orvana.exe
    PastaTeste trabalho;                         // the distribution folder, and the customer's download folder
    PastaTeste sistema;                          // the customer's system folder
    std::optional<base::Configuracoes> montada;  // the workstation's settings, once laid out
};

TEST_F(ReleasePontaAPonta, DaCompilacaoAoClienteInstalado) {
    Estacao estacao;
    estacao.pastaFerramenta = ferramenta.Caminho();
    estacao.instaladores = 2;
    estacao.bytesPorArquivo = 1024;
    estacao.pastaDistribuicao = trabalho / L"Distribuicao\\";
    estacao.portaFTP = servidor.Porta();
    estacao.usuarioFTP = servidor.Usuario();
    montada = MontaEstacao(estacao);
    const base::Configuracoes& configuracoes = *montada;
    const std::wstring release = configuracoes.sPastaRelease;
    const std::string sistemaCompilado = LeBytes(os::PastaDoPrograma() + L"substituto_sistema.exe");

    // The maker's run, every option checked in the options window.
    auto processo = os::Processo::Inicia(L"\"" + ferramenta / L"Instalador_Orvana.exe\" -CriarIntaladores",
                                         SW_SHOWNORMAL, ferramenta.Caminho());
    ASSERT_TRUE(processo);
    Encerra encerraRelease{*processo};
    const condutor::PercursoRelease percurso =
        condutor::ConduzRelease(processo->Pid(), condutor::kTodasAsOpcoes, L"", 10 * 60 * 1000);
    ASSERT_TRUE(processo->Espera(30000));
    // A failed compilation tells why only in its failure file (and a balloon the driver cannot read).
    EXPECT_EQ(processo->CodigoSaida(), 0u) << Conteudo(ferramenta / L"Instalador_Orvana_Falha.txt");
    // The window's own caption "Passo" until the first step, and the first step "Inicializando...",
    // last a moment: the sampling sees them on some runs and not on others.
    std::vector<std::wstring> passos;
    for (const std::wstring& passo : percurso.passos)
        if (passo != L"Passo" && passo != L"Inicializando...") passos.push_back(passo);
    EXPECT_EQ(passos,
              (std::vector<std::wstring>{L"Compilando Bpl Especifica...", L"Atualizando Pasta do Instalador...",
                                         L"Atualizando Pasta Compilado\\BPLEspecifica...",
                                         L"Testando Abertura das BPL's Especificas...", L"Criando Arquivos FTP...",
                                         L"Enviando Arquivos para o FTP...", L"Criando Instaladores..."}));
    ASSERT_EQ(percurso.caixas.size(), 1u);
    EXPECT_EQ(percurso.caixas[0].texto, L"Instaladores criados com sucesso.");

    // Compiled: every project; the ERP's main program went through the package into each customer
    // copy, which the open test ran.
    EXPECT_EQ(LePedidos(configuracoes.sPastaCompiladores + L"Dcc32_D7\\dcc32.exe.registro.txt").size(), 36u);
    EXPECT_TRUE(MesmoConteudo(release + L"Arquivos\\Versao_Sistema\\Sistema.Exe", sistemaCompilado));
    for (std::wstring_view entrada : install::BplsEspecificas) {
        const std::wstring copia = configuracoes.sPastaCompilado + L"BPLEspecifica\\" +
                                   std::wstring(entrada.substr(0, entrada.find(L'\\'))) + L"\\";
        EXPECT_TRUE(MesmoConteudo(copia + L"Sistema.exe", sistemaCompilado));
        EXPECT_TRUE(os::ArquivoExiste(copia + L"Testebpl.txt")) << os::ParaUtf8(copia);
    }

    // Sent: every update file, whole, the date file and the set's manifest among them.
    std::set<std::wstring> feitos;
    for (const std::wstring& nome : Nomes(release + L"FTP\\"))
        if (nome == L"DataVersao.txt" || nome == install::kManifestoDaAtualizacao ||
            (os::MesmoNome(os::ExtraiExtensao(nome), L".exe") && !os::MesmoNome(nome, L"Empacotador.exe")))
            feitos.insert(nome);
    EXPECT_GT(feitos.size(), 10u);
    EXPECT_EQ(Nomes(servidor.Raiz()), feitos);
    for (const std::wstring& nome : feitos)
        EXPECT_TRUE(MesmoConteudo(servidor.Raiz() + nome, Conteudo(release + L"FTP\\" + nome)));

    // Made and copied: each installer in the SFX folder, the distribution folder and the build share.
    for (int linha = 0; linha < estacao.instaladores; ++linha) {
        const std::wstring nome = NomeInstalador(linha);
        const std::string feito = Conteudo(release + L"SFX\\Instaladores\\" + nome);
        EXPECT_TRUE(os::ArquivoExiste(release + L"SFX\\Instaladores\\" + nome)) << os::ParaUtf8(nome);
        EXPECT_TRUE(MesmoConteudo(estacao.pastaDistribuicao + nome, feito));
        EXPECT_TRUE(
            MesmoConteudo(configuracoes.CompartilhamentoCompilado() + ProdutoInstalador(linha) + L"\\" + nome, feito));
    }

    // The customer: the second installer (no customer packages, no ReInf module) from a download folder.
    const std::wstring baixado = trabalho / L"Download\\" + NomeInstalador(1);
    fs::create_directories(fs::path(baixado).parent_path());
    os::CopiaArquivoSistema(release + L"SFX\\Instaladores\\" + NomeInstalador(1), baixado);
    auto extrator = os::Processo::Inicia(L"\"" + baixado + L"\"", SW_SHOWNORMAL, os::ExtraiPasta(baixado));
    ASSERT_TRUE(extrator);
    Encerra encerraExtrator{*extrator};
    condutor::Condutor assistente(condutor::ProcessoDaJanela(condutor::kTituloAssistente, 120000), 60000);
    condutor::Escolhas escolhas;
    escolhas.tipo = condutor::kPrimeiraInstalacao;
    escolhas.pastaSistema = sistema.Caminho();
    escolhas.abrirSistema = false;
    condutor::ConduzInstalacao(assistente, escolhas);
    EXPECT_EQ(assistente.CodigoSaida(10000), std::optional<DWORD>(0));

    const std::wstring S = sistema.Caminho();
    EXPECT_TRUE(MesmoConteudo(S + L"Sistema.exe", sistemaCompilado));
    EXPECT_EQ(Conteudo(S + L"Orv3Age70.Bpl"), Conteudo(configuracoes.sPastaCompilado + L"Orv3Age70.Bpl"));
    EXPECT_EQ(Conteudo(S + L"OrvMessage.exe"), Conteudo(configuracoes.sPastaCompilado + L"OrvMessage.exe"));
    EXPECT_TRUE(os::ArquivoExiste(S + L"Arqcam.ini"));
    EXPECT_EQ(Conteudo(S + L"DataBases\\dadosadm.fdb"),
              Conteudo(configuracoes.sPastaBasesVazias + ProdutoInstalador(1) + L"\\dadosadm.fdb"));
    EXPECT_TRUE(os::PastaExiste(S + L"SAT"));
    EXPECT_FALSE(os::PastaExiste(S + L"ReInf"));
}

}  // namespace
