// End to end: the real Instalador_Orvana.exe, started as its own process beside a real package,
// driven through its own windows by the UI driver as a person would; then the files on disk and
// what the stand-ins of the outside programs were asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

#include "install/ModulosFiscais.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Processo.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/Pedidos.h"
#include "tests/condutor/Roteiro.h"
#include "tests/e2e/Pacote.h"

namespace {

using condutor::Escolhas;
using condutor::Percurso;
namespace fs = std::filesystem;

const wchar_t* const kDanfePos = L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm";

std::string Conteudo(const std::wstring& caminho) {
    return os::ArquivoExiste(caminho) ? LeBytes(caminho) : "(ausente)";
}

// The folder of the last run under a backup root: the newest name by the runs' time stamps (the
// first installation's folder holds only its log).
std::wstring PastaDaExecucao(const std::wstring& raiz) {
    std::vector<std::wstring> pastas;
    if (os::PastaExiste(raiz))
        for (const auto& entrada : fs::directory_iterator(raiz))
            if (entrada.is_directory()) pastas.push_back(entrada.path().filename().wstring());
    if (pastas.empty()) return L"(nenhuma pasta em " + raiz + L")";
    const std::wstring ultima = *std::max_element(pastas.begin(), pastas.end());
    EXPECT_TRUE(std::regex_match(ultima, std::wregex(LR"(\d{4}_\d\d_\d\d_\d\d_\d\d(_\d+)?)"))) << ultima;
    EXPECT_TRUE(os::ArquivoExiste(os::ComBarraFinal(raiz) + ultima + L"\\Instalacao.log"));
    return os::ComBarraFinal(raiz) + ultima + L"\\";
}

// The summary lines of an update of all eight modules, in their order.
std::vector<std::wstring> ResumoDaAtualizacaoDosModulos() {
    std::vector<std::wstring> resumo;
    for (const install::ModuloFiscal& modulo : install::kModulosFiscais) {
        resumo.push_back(std::wstring(L"- Backup da ") + modulo.sCab);
        resumo.push_back(std::wstring(L"- Atualização da ") + modulo.sCab);
    }
    return resumo;
}

std::vector<std::wstring> Linhas(const std::wstring& texto) {
    std::vector<std::wstring> linhas;
    for (size_t inicio = 0, fim; inicio < texto.size(); inicio = fim + 2) {
        fim = texto.find(L"\r\n", inicio);
        if (fim == std::wstring::npos) fim = texto.size();
        linhas.push_back(texto.substr(inicio, fim - inicio));
    }
    return linhas;
}

class PontaAPonta : public ::testing::Test {
protected:
    // The stand-ins started by the wizard inherit where to record. The first installation leaves a
    // shortcut on the test prefix's desktop: no test starts or ends with one.
    PontaAPonta() {
        SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", registro.c_str());
        DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
    }
    ~PontaAPonta() override {
        SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", nullptr);
        DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
    }

    // Starts the wizard in the installer's folder, as the self-extracting installer does, and drives
    // it to the end; its process must then end by itself with exit code 0.
    Percurso Instala(const Escolhas& escolhas, const std::function<void(const condutor::Condutor&)>& antes = {}) {
        auto processo =
            os::Processo::Inicia(L"\"" + instalador / L"Instalador_Orvana.exe\"", SW_SHOWNORMAL, instalador.Caminho());
        if (!processo) throw os::Exception(L"O instalador não pôde ser iniciado.");
        // Whatever happens here, the wizard does not outlive the test.
        struct Fim {
            const os::Processo& processo;
            ~Fim() {
                if (!processo.Espera(0)) processo.Termina(1);
            }
        } fim{*processo};
        condutor::Condutor condutor(processo->Pid(), 60000);
        if (antes) antes(condutor);
        Percurso percurso = condutor::ConduzInstalacao(condutor, escolhas);
        EXPECT_TRUE(processo->Espera(10000));
        EXPECT_EQ(processo->CodigoSaida(), 0u);
        return percurso;
    }

    // What the stand-ins were asked, in order, waiting for that many; each call forgets the earlier ones.
    std::vector<Pedido> Pedidos(size_t esperados) { return PedidosEm(registro, esperados); }

    // The system, opened as the wizard ends, is started by the desktop's shell as the signed-in user:
    // it gets the desktop's environment, not the wizard's, and so records beside itself. Exactly one
    // opening, in the system folder.
    static void EsperaAberturaDoSistema(const std::wstring& S) {
        const std::vector<Pedido> pedidos = PedidosEm(S + L"Sistema.exe.registro.txt", 1);
        ASSERT_EQ(pedidos.size(), 1u) << "Sistema.exe não foi aberto pelo shell da área de trabalho";
        EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, S + L"Sistema.exe"));
        EXPECT_TRUE(os::MesmoNome(pedidos[0].pasta, os::SemBarraFinal(S)));
    }

    static std::vector<Pedido> PedidosEm(const std::wstring& arquivo, size_t esperados) {
        auto pedidos = LePedidos(arquivo);
        for (DWORD inicio = GetTickCount(); pedidos.size() < esperados && GetTickCount() - inicio < 20000;
             pedidos = LePedidos(arquivo))
            Sleep(100);
        os::ApagaArquivo(arquivo);
        return pedidos;
    }
    // The file names of the programs asked, in lower case: Windows matches them so, and the engine
    // names a dependency installer by the module's folder key whatever case the package uses.
    static std::vector<std::wstring> Nomes(const std::vector<Pedido>& pedidos) {
        std::vector<std::wstring> nomes;
        for (const auto& pedido : pedidos) nomes.push_back(os::Minusculas(pedido.Nome()));
        return nomes;
    }
    static std::vector<std::wstring> Dependencias() {
        std::vector<std::wstring> nomes;
        for (const install::ModuloFiscal& modulo : install::kModulosFiscais)
            nomes.push_back(os::Minusculas(install::InstaladorDeDependencias(modulo.pasta)));
        return nomes;
    }
    // Each module's dependency installer ran from its package folder, and its files are installed.
    void EsperaDependencias(const std::vector<Pedido>& pedidos, const std::wstring& pastaSistema) {
        std::wstring pacote = instalador / L"Arquivos\\";
        for (const install::ModuloFiscal& modulo : install::kModulosFiscais) {
            const std::wstring pasta = modulo.pasta;
            auto achado = std::find_if(pedidos.begin(), pedidos.end(), [&](const Pedido& p) {
                return os::MesmoNome(os::ExtraiPasta(p.programa), pacote + pasta + L"\\");
            });
            ASSERT_NE(achado, pedidos.end()) << pasta;
            EXPECT_TRUE(os::MesmoNome(achado->pasta, pacote + pasta)) << achado->pasta;
            // And the module's own tree is in the system folder.
            EXPECT_EQ(Conteudo(pastaSistema + pasta + L"\\Orv" + pasta + L".dll"),
                      ConteudoNoPacote(std::wstring(pasta) + L"\\Orv" + pasta + L".dll", edicao));
            EXPECT_EQ(Conteudo(pastaSistema + pasta + L"\\Schemas\\leiaute_" + pasta + L".xsd"),
                      ConteudoNoPacote(std::wstring(pasta) + L"\\Schemas\\leiaute_" + pasta + L".xsd", 1));
        }
    }

    PastaTeste instalador;  // what the self-extracting installer unpacked
    PastaTeste sistema;     // the system folder the person chooses
    PastaTeste trabalho;
    std::wstring registro = trabalho / L"pedidos.txt";
    int edicao = 1;
};

Escolhas PrimeiraInstalacao(const std::wstring& pasta) {
    Escolhas escolhas;
    escolhas.tipo = condutor::kPrimeiraInstalacao;
    escolhas.pastaSistema = pasta;
    escolhas.abrirSistema = true;
    return escolhas;
}

TEST_F(PontaAPonta, PrimeiraInstalacao) {
    MontaInstalador(instalador.Caminho(), Pacote{});
    const std::wstring S = sistema.Caminho();

    Percurso percurso = Instala(PrimeiraInstalacao(S), [](const condutor::Condutor& c) {
        // Cancel asks once; "Não" keeps the wizard on its page.
        c.EsperaPagina(L"Bem-Vindo");
        c.Clica(L"Cancelar");
        condutor::Caixa pergunta = c.EsperaCaixa();
        EXPECT_EQ(pergunta.texto, L"Você realmente deseja cancelar a instalação do Orvana 3?");
        EXPECT_EQ(pergunta.botoes, (std::vector<std::wstring>{L"Sim", L"Não"}));
        c.Responde(pergunta, L"Não");
        EXPECT_EQ(c.TituloPagina(), L"Bem-Vindo");
    });

    std::vector<std::wstring> paginas{L"Bem-Vindo", L"Firebird", L"Instalação Principal"};
    for (const install::ModuloFiscal& modulo : install::kModulosFiscais) paginas.push_back(modulo.titulo);
    paginas.insert(paginas.end(), {L"Resumo", L"Instalando Arquivos"});
    EXPECT_EQ(percurso.paginas, paginas);
    std::vector<std::wstring> resumo{L"- Firebird", L"- Instalação da Versão"};
    for (const install::ModuloFiscal& modulo : install::kModulosFiscais)
        resumo.push_back(std::wstring(L"- Instalação da ") + modulo.sCab);
    EXPECT_EQ(Linhas(percurso.resumo), resumo);
    EXPECT_TRUE(percurso.caixas.empty());

    // The system, its libraries and components, the side product and the databases.
    EXPECT_EQ(Conteudo(S + L"Orv3Main.bpl"), ConteudoNoPacote(L"Versao_Sistema\\Orv3Main.bpl", 1));
    EXPECT_EQ(Conteudo(S + L"Sistema.exe"), Conteudo(instalador / L"Arquivos\\Versao_Sistema\\Sistema.exe"));
    EXPECT_EQ(Conteudo(S + L"OrvCrypt.dll"), ConteudoNoPacote(L"Versao_DLL\\OrvCrypt.dll", 1));
    EXPECT_EQ(Conteudo(S + L"OrvComponentes.bpl"), ConteudoNoPacote(L"Versao_Componentes\\OrvComponentes.bpl", 1));
    EXPECT_EQ(Conteudo(S + L"OrvAgent.exe"), ConteudoNoPacote(L"OrvSMS\\OrvAgent.exe", 1));
    EXPECT_FALSE(os::ArquivoExiste(S + L"AtuOrv3.exe"));  // the updater is never copied under this name
    for (const wchar_t* base : {L"dadosadm.fdb", L"DADOSNPV.FDB", L"CEP.FDB"})
        EXPECT_EQ(Conteudo(S + L"DataBases\\" + base), ConteudoNoPacote(std::wstring(L"BaseVazia\\") + base, 1));

    // The path file: the package's server tree listens on port 3060.
    const std::wstring servidor = L"Localhost/3060:" + S;
    EXPECT_EQ(os::LeLinhas(S + L"Arqcam.ini"),
              (std::vector<std::wstring>{servidor + L"databases\\dadosadm.fdb", L"[Ultimo_Usuario_Conectado]",
                                         L"SYSDBA", L"[Banco_Dados_NorvikPreview]",
                                         servidor + L"databases\\dadosnpv.fdb", L"[Modo_Abertura_NorvikPreview]",
                                         L"False", L"", L"", L"[Banco_Dados_CEP]", servidor + L"databases\\CEP.fdb"}));
    EXPECT_EQ(Conteudo(S + L"Arqcam.ini").substr(Conteudo(S + L"Arqcam.ini").size() - 2), "\r\n");

    // The server tree, the module folders, and the NF-e vm60 template taken from vm50a.
    EXPECT_EQ(Conteudo(S + L"Firebird\\firebird.conf"), ConteudoNoPacote(L"Firebird\\firebird.conf", 1));
    EXPECT_EQ(Conteudo(S + kDanfePos), ConteudoNoPacote(kDanfePos, 1));
    EXPECT_EQ(Conteudo(S + L"NFe\\templates\\vm60\\Danfe\\DanfePos.rtm"), ConteudoNoPacote(kDanfePos, 1));
    EXPECT_TRUE(os::ArquivoExiste(AtalhoNaAreaDeTrabalho()));

    // The outside programs, in the order of the summary; then the system, opened by the desktop.
    std::vector<std::wstring> nomes{L"install_super.bat", L"midas.dll"};
    for (const auto& setup : Dependencias()) nomes.push_back(setup);
    auto pedidos = Pedidos(nomes.size());
    ASSERT_EQ(Nomes(pedidos), nomes);
    EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, S + L"Firebird\\bin\\install_super.bat"));
    EXPECT_TRUE(os::MesmoNome(pedidos[0].pasta, S + L"Firebird\\bin"));
    EXPECT_EQ(pedidos[0].pedido, L"FIREBIRD_NORVIK");
    EXPECT_TRUE(os::MesmoNome(pedidos[1].programa, S + L"midas.dll"));
    EXPECT_EQ(pedidos[1].pedido, L"DllRegisterServer");
    EsperaDependencias(pedidos, S);
    EsperaAberturaDoSistema(S);
}

TEST_F(PontaAPonta, AtualizacaoSobreUmaInstalacao) {
    MontaInstalador(instalador.Caminho(), Pacote{});
    const std::wstring S = sistema.Caminho();
    Instala(PrimeiraInstalacao(S));
    Pedidos(10);
    EsperaAberturaDoSistema(S);

    // What the customer did since: data in the database, a report template of their own, a patched
    // file that keeps the package's time, and the folders the system keeps beside its files.
    GravaBytes(S + L"DataBases\\dadosadm.fdb", "dados do cliente");
    GravaBytes(S + kDanfePos, "modelo do cliente");
    DefineHoraGravacao(S + kDanfePos, 2023, 1, 1, 8, 0);
    GravaBytes(S + L"Orv3Fin.bpl", "corrigido no cliente\r\n");
    DefineHoraGravacao(S + L"Orv3Fin.bpl", 2024, 3, 1, 8, 0);
    CreateDirectoryW((S + L"NorvDev").c_str(), nullptr);
    GravaBytes(S + L"NorvDev\\Parametros.ini", "norvdev");
    CreateDirectoryW((S + L"OrvRel").c_str(), nullptr);
    GravaBytes(S + L"OrvRel\\Vendas.rtm", "orvrel");

    // The next release in the same installer folder.
    fs::remove_all(instalador / L"Arquivos");
    edicao = 2;
    MontaPacote(instalador / L"Arquivos\\", Pacote{.edicao = 2});

    Escolhas escolhas;
    escolhas.tipo = condutor::kAtualizacao;
    escolhas.pastaSistema = S;
    escolhas.abrirSistema = false;
    Percurso percurso = Instala(escolhas);

    std::vector<std::wstring> resumo{L"- Backup da Versão", L"- Atualização da Versão"};
    for (const auto& linha : ResumoDaAtualizacaoDosModulos()) resumo.push_back(linha);
    EXPECT_EQ(Linhas(percurso.resumo), resumo);
    ASSERT_EQ(percurso.caixas.size(), 1u);
    EXPECT_EQ(percurso.caixas[0].texto, condutor::kSucesso);

    // Changed files replaced, unchanged ones not copied again, the customer's template and data kept.
    EXPECT_EQ(Conteudo(S + L"Orv3Main.bpl"), ConteudoNoPacote(L"Versao_Sistema\\Orv3Main.bpl", 2));
    EXPECT_EQ(Conteudo(S + L"OrvComponentes.bpl"), ConteudoNoPacote(L"Versao_Componentes\\OrvComponentes.bpl", 2));
    EXPECT_EQ(Conteudo(S + L"NFCe\\templates\\DANFCE_CS.rtm"), ConteudoNoPacote(L"NFCe\\templates\\DANFCE_CS.rtm", 1));
    EXPECT_EQ(Conteudo(S + L"Orv3Fin.bpl"), "corrigido no cliente\r\n");
    EXPECT_EQ(Conteudo(S + kDanfePos), "modelo do cliente");
    EXPECT_EQ(Conteudo(S + L"DataBases\\dadosadm.fdb"), "dados do cliente");

    // The system's and the modules' backups side by side in the run's folder under S\Backup\.
    const std::wstring copia = PastaDaExecucao(S + L"Backup");
    EXPECT_EQ(Conteudo(copia + L"Orv3Main.bpl"), ConteudoNoPacote(L"Versao_Sistema\\Orv3Main.bpl", 1));
    EXPECT_EQ(Conteudo(copia + L"Arqcam.ini"), Conteudo(S + L"Arqcam.ini"));
    EXPECT_EQ(Conteudo(copia + L"NorvDev\\Parametros.ini"), "norvdev");
    EXPECT_EQ(Conteudo(copia + L"OrvRel\\Vendas.rtm"), "orvrel");
    EXPECT_FALSE(os::PastaExiste(copia + L"DataBases"));
    EXPECT_EQ(Conteudo(copia + kDanfePos), "modelo do cliente");
    for (const install::ModuloFiscal& modulo : install::kModulosFiscais) {
        const std::wstring dll = std::wstring(modulo.pasta) + L"\\Orv" + modulo.pasta + L".dll";
        EXPECT_EQ(Conteudo(copia + dll), ConteudoNoPacote(dll, 1));
    }

    // An update registers nothing and does not start the system: only the dependency installers run.
    auto pedidos = Pedidos(8);
    EXPECT_EQ(Nomes(pedidos), Dependencias());
    EsperaDependencias(pedidos, S);
}

TEST_F(PontaAPonta, NovaEstacao) {
    MontaInstalador(instalador.Caminho(), Pacote{.firebird = ServidorNoPacote::Setup});
    const std::wstring S = sistema.Caminho();
    Escolhas escolhas;
    escolhas.tipo = condutor::kNovaEstacao;
    escolhas.pastaSistema = S;
    escolhas.caminhoBanco = L"SERVIDOR/3050:D:\\Orvana\\DataBases\\DADOSADM.FDB";
    escolhas.abrirSistema = true;
    Percurso percurso = Instala(escolhas);
    EXPECT_EQ(Linhas(percurso.resumo).at(1), L"- Instalação da Versão");

    // The server's databases: only the path file names them; nothing is copied here.
    auto arqCam = os::LeLinhas(S + L"Arqcam.ini");
    ASSERT_EQ(arqCam.size(), 11u);
    EXPECT_EQ(arqCam[0], escolhas.caminhoBanco);
    EXPECT_EQ(arqCam[4], L"SERVIDOR/3050:D:\\Orvana\\DataBases\\dadosnpv.fdb");
    EXPECT_EQ(arqCam[10], L"SERVIDOR/3050:D:\\Orvana\\DataBases\\CEP.fdb");
    EXPECT_FALSE(os::PastaExiste(S + L"DataBases"));
    EXPECT_EQ(Conteudo(S + L"Orv3Main.bpl"), ConteudoNoPacote(L"Versao_Sistema\\Orv3Main.bpl", 1));

    // The server's own setup program, run silently instead of copying a tree.
    std::vector<std::wstring> nomes{L"firebird.exe", L"midas.dll"};
    for (const auto& setup : Dependencias()) nomes.push_back(setup);
    auto pedidos = Pedidos(nomes.size());
    ASSERT_EQ(Nomes(pedidos), nomes);
    EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, instalador / L"Arquivos\\Firebird_exe\\Firebird.exe"));
    EXPECT_NE(pedidos[0].pedido.find(L" /VERYSILENT"), std::wstring::npos) << pedidos[0].pedido;
    EXPECT_FALSE(os::PastaExiste(S + L"Firebird\\bin"));
    EsperaDependencias(pedidos, S);
    EsperaAberturaDoSistema(S);
}

// A package of modules only installs into the product's default folder, which this test therefore
// owns in the test prefix: it starts and ends without it.
TEST_F(PontaAPonta, PacoteSoDeModulos) {
    const std::wstring S = L"C:\\Norvik\\";
    fs::remove_all(S);
    struct Limpeza {
        std::wstring pasta;
        ~Limpeza() { fs::remove_all(pasta); }
    } limpeza{S};
    // A module installed before: the run backs it up and updates it.
    fs::create_directories(S + L"NFe");
    GravaBytes(S + L"NFe\\OrvNFe.dll", "modulo antigo");
    DefineHoraGravacao(S + L"NFe\\OrvNFe.dll", 2020, 1, 1, 8, 0);
    MontaInstalador(instalador.Caminho(), Pacote{.sistema = false, .firebird = ServidorNoPacote::Nenhum});

    // No type to choose and no system folder to give: only the modules, which start unchecked.
    Percurso percurso = Instala(Escolhas{.marcarModulos = true});

    std::vector<std::wstring> paginas{L"Bem-Vindo"};
    for (const install::ModuloFiscal& modulo : install::kModulosFiscais) paginas.push_back(modulo.titulo);
    paginas.insert(paginas.end(), {L"Resumo", L"Instalando Arquivos"});
    EXPECT_EQ(percurso.paginas, paginas);
    std::vector<std::wstring> resumo = ResumoDaAtualizacaoDosModulos();
    EXPECT_EQ(Linhas(percurso.resumo), resumo);
    ASSERT_EQ(percurso.caixas.size(), 1u);
    EXPECT_EQ(percurso.caixas[0].texto, condutor::kSucesso);

    // Without a backup root the backups go under the system folder's Backup\.
    const std::wstring copia = PastaDaExecucao(S + L"Backup");
    EXPECT_EQ(Conteudo(copia + L"NFe\\OrvNFe.dll"), "modulo antigo");
    for (const install::ModuloFiscal& modulo : install::kModulosFiscais)
        EXPECT_TRUE(os::PastaExiste(copia + modulo.pasta)) << modulo.pasta;
    EXPECT_FALSE(os::ArquivoExiste(S + L"Arqcam.ini"));

    auto pedidos = Pedidos(8);
    EXPECT_EQ(Nomes(pedidos), Dependencias());
    EsperaDependencias(pedidos, S);
}

}  // namespace
