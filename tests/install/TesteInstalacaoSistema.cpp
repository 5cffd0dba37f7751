// The system's installation, new workstation, update and backup, on real folders, with the real
// regsvr32 registering the stand-in midas.dll.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "install/BplsEspecificas.h"
#include "install/PedidoInstalacao.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Com.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "tests/install/AmbienteMotor.h"

namespace {

using Sistema = AmbienteMotor;

std::wstring AlvoDoAtalho(const std::wstring& arquivo) {
    os::ApartamentoCom apartamento;
    os::ComPtr<IShellLinkW> link;
    os::ComPtr<IPersistFile> persistente;
    wchar_t alvo[MAX_PATH] = L"";
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Saida())) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, persistente.Saida())) &&
        SUCCEEDED(persistente->Load(arquivo.c_str(), STGM_READ)))
        link->GetPath(alvo, MAX_PATH, nullptr, SLGP_RAWPATH);
    return alvo;
}

// A path of the test in the ANSI code page 1252, as ArqCam.ini holds it.
std::string Em1252(const std::wstring& texto) {
    std::string bytes;
    for (wchar_t c : texto) {
        if (c > 0xFF) throw std::runtime_error("caractere fora do 1252 de teste");
        bytes += static_cast<char>(c);
    }
    return bytes;
}

std::string ArqCamEsperado(const std::wstring& linha1, const std::wstring& linha5, const std::wstring& linha11) {
    return Em1252(linha1) + "\r\n[Ultimo_Usuario_Conectado]\r\nSYSDBA\r\n[Banco_Dados_NorvikPreview]\r\n" +
           Em1252(linha5) + "\r\n[Modo_Abertura_NorvikPreview]\r\nFalse\r\n\r\n\r\n[Banco_Dados_CEP]\r\n" +
           Em1252(linha11) + "\r\n";
}

TEST_F(Sistema, PrimeiraInstalacaoCopiaRegistraEFazOAtalho) {
    CopiaSubstituto(L"substituto_midas.dll", A + L"Versao_DLL\\midas.dll");
    NoPacote(L"Versao_DLL\\dbexpress.dll");
    NoPacote(L"Versao_Sistema\\Sistema.exe", "sistema");
    NoPacote(L"Versao_Sistema\\Orv3Main.bpl", "padrao");
    NoPacote(L"Versao_Sistema\\Relatorios\\Sub.rtm");  // the system's packages have no sub-folders
    NoPacote(L"Versao_Componentes\\Componentes.bpl");
    NoPacote(L"BaseVazia\\dadosNfe.fdb", "vazia nfe");
    NoPacote(L"BaseVazia\\CEP.FDB");
    NoPacote(L"BaseVazia\\DADOSNPV.FDB");
    NoPacote(L"OrvSMS\\OrvAgent.exe");
    NoPacote(L"Cupom\\Cupom.exe");
    NoPacote(L"BPL_Farmacia_Sao_Bento\\Orv3Main.bpl", "farmacia", HoraBase(5));

    motor.InstalaVersao(false, L"");

    for (const wchar_t* arquivo : {L"midas.dll", L"dbexpress.dll", L"Sistema.exe", L"Componentes.bpl", L"OrvAgent.exe",
                                   L"Cupom.exe", L"Arqcam.ini", L"DataBases\\CEP.FDB", L"DataBases\\DADOSNPV.FDB"})
        EXPECT_TRUE(os::ArquivoExiste(S + arquivo)) << arquivo;
    EXPECT_EQ(LeBytes(S + L"DataBases\\dadosNfe.fdb"), "vazia nfe");
    EXPECT_EQ(LeBytes(S + L"Orv3Main.bpl"), "farmacia");  // the customer's build replaces the standard one
    for (const wchar_t* ausente : {L"Relatorios", L"OrvSMS", L"Cupom", L"BPL_Farmacia_Sao_Bento"})
        EXPECT_FALSE(Existe(S + ausente)) << ausente;

    // regsvr32, from the system folder, called DllRegisterServer of the copy in the system folder.
    auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, S + L"midas.dll"));
    EXPECT_EQ(pedidos[0].pedido, L"DllRegisterServer");

    EXPECT_TRUE(os::MesmoNome(AlvoDoAtalho(Atalho()), S + L"Sistema.exe"));
    EXPECT_EQ(passos, (std::vector<std::wstring>{
                          L"Instalando Versão....\rCopiando DLL's...",
                          L"Instalando Versão....\rCopiando Base de Dados",
                          L"Instalando Versão....\rCopiando Arquivos do sistema",
                          L"Atualizando Versão OrvSMS....\rCopiando Arquivos do sistema...",
                          L"Atualizando Versão Cupom....\rCopiando Arquivos do sistema...",
                          L"Atualizando Versão ESPECÍFICA....\rCopiando Arquivos de Componentes...",
                      }));
    EXPECT_EQ(Status(), L"Instalando Versão....\rCriando Atalho");
    EXPECT_TRUE(dialogos.exibidas.empty());
}

// ArqCam.ini, byte for byte: the port when the package has the server tree's firebird.conf, and the
// main database chosen among those the databases folder holds after the copy (the last of dadosadm,
// dadosSefaz, dadosNfe that exists).
TEST_F(Sistema, ArqCamDaPrimeiraInstalacao) {
    ASSERT_EQ(GetACP(), 1252u);
    const struct {
        std::vector<const wchar_t*> basesNoPacote;
        const wchar_t* baseJaInstalada;
        bool firebirdConf;
        const wchar_t* principal;
    } casos[] = {
        {{L"dadosadm.fdb"}, nullptr, false, L"dadosadm.fdb"},
        {{L"dadosadm.fdb", L"dadosSefaz.fdb"}, nullptr, true, L"dadosSefaz.fdb"},
        {{L"dadosadm.fdb", L"dadosSefaz.fdb", L"dadosNfe.fdb"}, nullptr, false, L"dadosNfe.fdb"},
        {{L"dadosNfe.fdb", L"dadosSefaz.fdb"}, nullptr, true, L"dadosNfe.fdb"},
        {{}, nullptr, true, L"dadosadm.fdb"},
        {{L"dadosadm.fdb"}, L"DADOSSEFAZ.FDB", false, L"dadosSefaz.fdb"},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(n);
        A = pasta / (L"Pacote " + std::to_wstring(n) + L"\\");
        pedido.sPacote = A;
        UsaSistema(pasta / (L"Instalação " + std::to_wstring(n++) + L"\\"));
        for (const wchar_t* base : caso.basesNoPacote) NoPacote(std::wstring(L"BaseVazia\\") + base);
        if (caso.baseJaInstalada) NoSistema(std::wstring(L"DataBases\\") + caso.baseJaInstalada);
        if (caso.firebirdConf) NoPacote(L"Firebird\\firebird.conf");

        motor.InstalaVersao(false, L"");

        const std::wstring servidor = caso.firebirdConf ? L"Localhost/3060:" : L"Localhost:";
        EXPECT_EQ(LeBytes(S + L"Arqcam.ini"),
                  ArqCamEsperado(servidor + S + L"databases\\" + caso.principal,
                                 servidor + S + L"databases\\dadosnpv.fdb", servidor + S + L"databases\\CEP.fdb"));
    }
}

// Over a machine that already has the system: its databases and its shortcut stay as they are, each
// existing database warned about once per pass of the copy; ArqCam.ini is written anew.
TEST_F(Sistema, ReinstalacaoPreservaBasesEAtalho) {
    NoPacote(L"BaseVazia\\dadosadm.fdb", "vazia");
    NoPacote(L"BaseVazia\\CEP.FDB", "cep");
    NoSistema(L"DataBases\\dadosadm.fdb", "dados do cliente", HoraBase(-3000));
    NoSistema(L"Arqcam.ini", "antigo");
    CriaArquivo(Atalho(), "atalho do cliente");

    motor.InstalaVersao(false, L"");

    EXPECT_EQ(LeBytes(S + L"DataBases\\dadosadm.fdb"), "dados do cliente");
    EXPECT_EQ(LeBytes(S + L"DataBases\\CEP.FDB"), "cep");
    const std::wstring aviso =
        L"Já existe base de dados dadosadm.fdb no diretório.\rInstalador não fará a cópia da base padrão.";
    EXPECT_EQ(dialogos.Textos(), (std::vector<std::wstring>{aviso, aviso, aviso}));
    EXPECT_EQ(dialogos.exibidas.at(0).flags, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(LeBytes(S + L"Arqcam.ini").substr(0, 10), "Localhost:");
    EXPECT_EQ(LeBytes(Atalho()), "atalho do cliente");
}

// The main database's path as the user typed it; the preview and postal-code databases beside it,
// whatever the letter case of the main database's name. No database folder, no database copied.
TEST_F(Sistema, NovaEstacaoDerivaOsCaminhosDoServidor) {
    NoPacote(L"BaseVazia\\dadosadm.fdb");
    const struct {
        const wchar_t *digitado, *preview, *cep;
    } casos[] = {
        {L"Servidor/3060:C:\\Norvik\\databases\\DADOSADM.FDB", L"Servidor/3060:C:\\Norvik\\databases\\dadosnpv.fdb",
         L"Servidor/3060:C:\\Norvik\\databases\\CEP.fdb"},
        {L"srv:D:\\Bases\\DadosSefaz.fdb", L"srv:D:\\Bases\\dadosnpv.fdb", L"srv:D:\\Bases\\CEP.fdb"},
        {L"10.0.0.5:/dados/dadosnfe.FDB", L"10.0.0.5:/dados/dadosnpv.fdb", L"10.0.0.5:/dados/CEP.fdb"},
        {L"srv:C:\\Bases\\empresa.fdb", L"srv:C:\\Bases\\empresa.fdb", L"srv:C:\\Bases\\empresa.fdb"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        motor.InstalaVersao(true, caso.digitado);
        EXPECT_EQ(LeBytes(S + L"Arqcam.ini"), ArqCamEsperado(caso.digitado, caso.preview, caso.cep));
    }
    EXPECT_FALSE(Existe(S + L"DataBases"));
    EXPECT_EQ(Status(), L"Instalando Versão....\rCriando Atalho");
}

TEST_F(Sistema, AtualizacaoCopiaSoOQueMudou) {
    // What the customer has installed.
    NoSistema(L"Sistema.exe", "velho", HoraBase(-600));
    NoSistema(L"Inalterado.bpl", "instalado");
    NoSistema(L"AtuOrv3.exe", "atualizador em uso", HoraBase(-600));
    // The package: Inalterado.bpl has the same time stamp, so it is left alone.
    NoPacote(L"Versao_Sistema\\Sistema.exe", "novo");
    NoPacote(L"Versao_Sistema\\Inalterado.bpl", "pacote");
    NoPacote(L"Versao_Sistema\\AtuOrv3.exe", "atualizador novo");
    CopiaSubstituto(L"substituto_midas.dll", A + L"Versao_DLL\\midas.dll");
    NoPacote(L"Versao_Componentes\\Orv3Main.bpl", "padrao");
    NoPacote(L"OrvBackup\\OrvBackup.exe");
    NoPacote(L"Sped\\SPED.exe");
    NoPacote(L"BaseVazia\\dadosadm.fdb");
    NoPacote(L"Firebird\\firebird.conf");
    // Two customers whose builds overlap: the table lists Supermercado_Bom_Preco before
    // Farmacia_Sao_Bento (the alphabet the other way round), and the later one wins.
    ASSERT_LT(std::find(install::BplsEspecificas.begin(), install::BplsEspecificas.end(), L"Supermercado_Bom_Preco\\Orv3Main.bpl"),
              std::find(install::BplsEspecificas.begin(), install::BplsEspecificas.end(), L"Farmacia_Sao_Bento\\Orv3Main.bpl"));
    NoPacote(L"BPL_Supermercado_Bom_Preco\\Orv3Main.bpl", "supermercado", HoraBase(20));
    NoPacote(L"BPL_Supermercado_Bom_Preco\\orv3Vendas.bpl", "vendas do supermercado");
    NoPacote(L"BPL_Farmacia_Sao_Bento\\Orv3Main.bpl", "farmacia", HoraBase(10));

    motor.AtualizaVersao();

    EXPECT_EQ(LeBytes(S + L"Sistema.exe"), "novo");
    EXPECT_EQ(LeBytes(S + L"Inalterado.bpl"), "instalado");
    EXPECT_EQ(LeBytes(S + L"AtuOrv3.exe"), "atualizador em uso");
    EXPECT_EQ(LeBytes(S + L"Orv3Main.bpl"), "farmacia");
    EXPECT_EQ(LeBytes(S + L"orv3Vendas.bpl"), "vendas do supermercado");
    for (const wchar_t* arquivo : {L"midas.dll", L"OrvBackup.exe", L"SPED.exe"})
        EXPECT_TRUE(os::ArquivoExiste(S + arquivo)) << arquivo;
    // No registration, database, path file or shortcut in an update.
    EXPECT_TRUE(Pedidos().empty());
    for (const std::wstring& ausente : {S + L"DataBases", S + L"Arqcam.ini", S + L"OrvBackup", S + L"Sped", Atalho()})
        EXPECT_FALSE(Existe(ausente)) << ausente;
    EXPECT_EQ(passos, (std::vector<std::wstring>{
                          L"Atualizando Versão....\rCopiando Arquivos do sistema...",
                          L"Atualizando Versão....\rCopiando Arquivos DLL's...",
                          L"Atualizando Versão....\rCopiando Arquivos de Componentes...",
                          L"Atualizando Versão OrvBackup....\rCopiando Arquivos do sistema...",
                          L"Atualizando Versão Sped....\rCopiando Arquivos do sistema...",
                          L"Atualizando Versão ESPECÍFICA....\rCopiando Arquivos de Componentes...",
                      }));
    EXPECT_TRUE(dialogos.exibidas.empty());
}

// The system's backup and the modules' backups of one run side by side in one folder.
TEST_F(Sistema, BackupsDaExecucaoLadoALado) {
    NoSistema(L"Sistema.exe", "sistema");
    NoSistema(L"NorvDev\\Dev.bpl");
    NoSistema(L"NorvDev\\Fontes\\Unidade.pas");
    NoSistema(L"OrvRel\\Rel.rtm");
    NoSistema(L"Outra\\Outro.txt");
    NoSistema(L"NFe\\NFe.dll");
    NoSistema(L"NFe\\templates\\vm60\\Danfe\\DanfePos.rtm", "modelo do cliente");

    motor.BackupVersao();
    motor.InstalaComponente(false, true, false, false, L"NF-e", L"NFe");
    motor.InstalaComponente(false, true, false, false, L"CT-e", L"CTe");  // not installed

    const std::wstring copia = B + T + L"\\";
    EXPECT_EQ(LeBytes(copia + L"Sistema.exe"), "sistema");
    EXPECT_TRUE(os::ArquivoExiste(copia + L"NorvDev\\Dev.bpl"));
    EXPECT_TRUE(os::ArquivoExiste(copia + L"OrvRel\\Rel.rtm"));
    EXPECT_TRUE(os::ArquivoExiste(copia + L"NFe\\NFe.dll"));
    EXPECT_EQ(LeBytes(copia + L"NFe\\templates\\vm60\\Danfe\\DanfePos.rtm"), "modelo do cliente");
    EXPECT_TRUE(os::PastaExiste(copia + L"CTe"));
    for (const wchar_t* ausente : {L"NorvDev\\Fontes", L"Outra", L"CTe\\NFe.dll"})
        EXPECT_FALSE(Existe(copia + ausente)) << ausente;
    // The module that is not installed has nothing to copy.
    EXPECT_EQ(passos, (std::vector<std::wstring>{L"Efetuando Cópia de Segurança da Versão....",
                                                 L"Efetuando Cópia de segurança da NF-e...."}));
}

// An update cut off midway and run again within the same minute: the second run's backup goes beside
// the first, which keeps the state from before the first run whole. A folder already at a name (put
// there by anyone, with a log planted in it) is never taken: each run's folder is one it made.
TEST_F(Sistema, SegundaExecucaoNoMesmoMinutoNaoSobrescreveOBackup) {
    NoSistema(L"Sistema.exe", "antes da primeira");
    EXPECT_EQ(install::ReservaPastaDoBackup(B, T), T);
    motor.BackupVersao();
    NoSistema(L"Sistema.exe", "meio atualizado", HoraBase(5));

    pedido.sDataHora = install::ReservaPastaDoBackup(B, T);  // what the second run's start does
    EXPECT_EQ(pedido.sDataHora, std::wstring(T) + L"_2");
    motor.BackupVersao();

    EXPECT_EQ(LeBytes(B + T + L"\\Sistema.exe"), "antes da primeira");
    EXPECT_EQ(LeBytes(B + T + L"_2\\Sistema.exe"), "meio atualizado");
    CreateDirectoryW((B + T + L"_3").c_str(), nullptr);
    GravaBytes(B + T + L"_3\\Instalacao.log", "plantado");
    EXPECT_EQ(install::ReservaPastaDoBackup(B, T), std::wstring(T) + L"_4");
    EXPECT_TRUE(os::PastaExiste(B + T + L"_4"));
    EXPECT_EQ(LeBytes(B + T + L"_3\\Instalacao.log"), "plantado");
    // A file where the folder would be is a taken name too.
    GravaBytes(B + T + L"_5", "arquivo");
    EXPECT_EQ(install::ReservaPastaDoBackup(B, T), std::wstring(T) + L"_6");
}

// Without a backup root the backups go to the system folder's Backup folder, never to a folder
// relative to the current one.
TEST_F(Sistema, BackupSemPastaDeBackupVaiParaOSistema) {
    pedido.sRaizBackup.clear();
    NoSistema(L"Sistema.exe");
    NoSistema(L"GNRE\\Gnre.dll");

    motor.BackupVersao();
    motor.InstalaComponente(true, true, false, false, L"GNRE", L"GNRE");

    EXPECT_TRUE(os::ArquivoExiste(S + L"Backup\\" + T + L"\\Sistema.exe"));
    EXPECT_TRUE(os::ArquivoExiste(S + L"Backup\\" + T + L"\\GNRE\\Gnre.dll"));
    EXPECT_FALSE(Existe(os::PastaAtual() + T));
}

}  // namespace

namespace {

TEST_F(Sistema, AtalhoQueNaoPodeSerCriadoEhSoUmAviso) {
    // A folder where the shortcut file would go: the desktop cannot take it.
    ASSERT_TRUE(CreateDirectoryW(Atalho().c_str(), nullptr));
    NoPacote(L"Versao_Sistema\\Sistema.exe");
    motor.InstalaVersao(false, L"");
    RemoveDirectoryW(Atalho().c_str());
    EXPECT_TRUE(os::ArquivoExiste(S + L"Sistema.exe"));
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].texto.rfind(L"Não foi possível criar o atalho do sistema na área de trabalho.\r", 0),
              0u);
    EXPECT_EQ(dialogos.exibidas[0].flags, unsigned(MB_OK | MB_ICONWARNING));
}

TEST_F(Sistema, ArqCamComCaminhoQueAPaginaDeCodigoNaoTemNaoEhGravado) {
    ASSERT_EQ(GetACP(), 1252u);
    UsaSistema(pasta / L"Łódź\\");
    NoSistema(L"Arqcam.ini", "anterior");
    try {
        motor.InstalaVersao(false, L"");
        ADD_FAILURE() << "gravou um caminho parecido";
    } catch (const os::Exception& erro) {
        EXPECT_NE(erro.Mensagem().find(L"\"" + S + L"Arqcam.ini\" não foi gravado"), std::wstring::npos);
    }
    EXPECT_EQ(LeBytes(S + L"Arqcam.ini"), "anterior");
}

// An operation that gives up shows its error and ends in the silent abort; a request without the
// system folder installs nothing anywhere (every path would be relative to the current folder).
TEST_F(Sistema, OperacaoQueDesisteSoMostraOErro) {
    NoPacote(L"Firebird\\bin\\fbserver.exe");
    NoSistema(L"Firebird\\bin", "um arquivo no lugar da pasta");
    EXPECT_THROW(motor.InstalaFirebird(), os::EAbort);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto.rfind(L"Falha ao executar comando ForceDirectories(", 0), 0u);

    pedido.sSistema.clear();
    EXPECT_THROW(motor.InstalaVersao(false, L""), os::EAbort);
    ASSERT_EQ(dialogos.mensagens.size(), 2u);
    EXPECT_EQ(dialogos.mensagens[1].texto, L"O diretório de instalação do sistema não foi informado.");
    EXPECT_FALSE(Existe(os::PastaAtual() + L"Arqcam.ini"));
}

// A request carried out by the engine on real folders: the system's backup before its update, then
// the module's backup and, with "dependencies only", its installer and none of its files.
TEST_F(Sistema, PedidoDeAtualizacaoExecutadoPeloMotor) {
    NoSistema(L"Sistema.exe", "velho", HoraBase(-600));
    NoSistema(L"NFe\\NFe.dll", "instalada", HoraBase(-600));
    NoPacote(L"Versao_Sistema\\Sistema.exe", "novo");
    NoPacote(L"NFe\\NFe.dll", "nova");
    CopiaSubstituto(L"substituto_instalavel.exe", A + L"NFe\\setup_NFe_dependencies.exe");
    pedido.tipo = install::TipoDoPedido::Atualizacao;
    pedido.modulos[0] = {true, true};  // NF-e

    install::ExecutaPedido(pedido, motor);

    EXPECT_EQ(LeBytes(B + T + L"\\Sistema.exe"), "velho");
    EXPECT_EQ(LeBytes(B + T + L"\\NFe\\NFe.dll"), "instalada");
    EXPECT_EQ(LeBytes(S + L"Sistema.exe"), "novo");
    EXPECT_EQ(LeBytes(S + L"NFe\\NFe.dll"), "instalada");
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, A + L"NFe\\setup_NFe_dependencies.exe"));
    EXPECT_EQ(passos, (std::vector<std::wstring>{L"Efetuando Cópia de Segurança da Versão....",
                                                 L"Atualizando Versão....\rCopiando Arquivos do sistema...",
                                                 L"Efetuando Cópia de segurança da NF-e...."}));
    EXPECT_EQ(Status(), L"Atualizando NF-e....\rInstalando Dependências");
}

}  // namespace

namespace {

// Records the engine's calls as text.
class MotorGravador : public install::MotorInstalacao {
public:
    std::vector<std::wstring> chamadas;
    void InstalaFirebird() override { chamadas.push_back(L"Firebird"); }
    void InstalaVersao(bool bNovaEstacao, const std::wstring& sBanco) override {
        chamadas.push_back(L"InstalaVersao(" + std::to_wstring(bNovaEstacao) + L"," + sBanco + L")");
    }
    void BackupVersao() override { chamadas.push_back(L"BackupVersao"); }
    void AtualizaVersao() override { chamadas.push_back(L"AtualizaVersao"); }
    void InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia, const std::wstring& sCab,
                           const std::wstring& sPasta) override {
        chamadas.push_back(L"Componente(" + std::to_wstring(bAtualizacao) + std::to_wstring(bBackup) +
                           std::to_wstring(bArquivos) + std::to_wstring(bDependencia) + L"," + sCab + L"," + sPasta +
                           L")");
    }
};

// Each request's summary, whether it backs anything up, and the engine's calls that carry it out,
// in the same order as the summary's lines.
TEST(PedidoInstalacao, PassosDoResumoEChamadasDoMotor) {
    using install::TipoDoPedido;
    struct Caso {
        const char* nome;
        std::function<void(install::PedidoInstalacao&)> prepara;
        std::vector<std::wstring> resumo;
        bool backup;
        std::vector<std::wstring> chamadas;
    };
    const Caso casos[] = {
        {"primeira instalação",
         [](install::PedidoInstalacao& p) {
             p.tipo = TipoDoPedido::PrimeiraInstalacao;
             p.bFirebird = true;
             p.modulos[0].bInstalar = true;
             p.modulos[7] = {true, true};
         },
         {L"- Firebird", L"- Instalação da Versão", L"- Instalação da NF-e", L"- Instalação da SPED ReInf"},
         false,
         {L"Firebird", L"InstalaVersao(0,)", L"Componente(0011,NF-e,NFe)", L"Componente(0001,SPED ReInf,ReInf)"}},
        {"nova estação",
         [](install::PedidoInstalacao& p) {
             p.tipo = TipoDoPedido::NovaEstacao;
             p.sArqCamCaminhoBanco = L"srv/3050:D:\\Dados\\DADOSADM.FDB";
         },
         {L"- Instalação da Versão"},
         false,
         {L"InstalaVersao(1,srv/3050:D:\\Dados\\DADOSADM.FDB)"}},
        {"atualização",
         [](install::PedidoInstalacao& p) {
             p.tipo = TipoDoPedido::Atualizacao;
             p.modulos[1].bInstalar = true;
             p.modulos[2].bApenasDependencias = true;  // not chosen: nothing of it runs
         },
         {L"- Backup da Versão", L"- Atualização da Versão", L"- Backup da GNRE", L"- Atualização da GNRE"},
         true,
         {L"BackupVersao", L"AtualizaVersao", L"Componente(0100,GNRE,GNRE)", L"Componente(1011,GNRE,GNRE)"}},
        {"atualização só dos pacotes",
         [](install::PedidoInstalacao& p) {
             p.tipo = TipoDoPedido::Atualizacao;
             p.bSomentePacotes = true;
             p.modulos[5] = {true, true};
         },
         {L"- Backup da CT-e", L"- Atualização da CT-e"},
         true,
         {L"Componente(0100,CT-e,CTe)", L"Componente(1001,CT-e,CTe)"}},
        {"primeira instalação só dos pacotes",
         [](install::PedidoInstalacao& p) {
             p.tipo = TipoDoPedido::PrimeiraInstalacao;
             p.bSomentePacotes = true;
             p.modulos[3].bInstalar = true;
         },
         {L"- Instalação da CFeSat"},
         false,
         {L"Componente(0011,CFeSat,SAT)"}},
        {"nada", [](install::PedidoInstalacao& p) { p.bSomentePacotes = true; }, {}, false, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        install::PedidoInstalacao pedido{L"C:\\Norvik\\", L"C:\\Arquivos\\", L"", L"2024_03_10_12_00"};
        caso.prepara(pedido);
        EXPECT_EQ(install::LinhasDoResumo(pedido), caso.resumo);
        EXPECT_EQ(install::PedidoComBackup(pedido), caso.backup);
        MotorGravador motor;
        install::ExecutaPedido(pedido, motor);
        EXPECT_EQ(motor.chamadas, caso.chamadas);
    }
}

// The run's backup folder, as every user of it gets it: the root given, with its backslash, or the
// system folder's "Backup\" when the root is blank.
TEST(PedidoInstalacao, PastaDoBackup) {
    const struct {
        const wchar_t* raiz;
        const wchar_t* pasta;
    } casos[] = {
        {L"D:\\Copias\\", L"D:\\Copias\\2024_03_10_12_00\\"},
        {L"D:\\Copias", L"D:\\Copias\\2024_03_10_12_00\\"},
        {L"", L"C:\\Norvik\\Backup\\2024_03_10_12_00\\"},
        {L"   ", L"C:\\Norvik\\Backup\\2024_03_10_12_00\\"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.raiz);
        EXPECT_EQ(install::PastaDoBackup({L"C:\\Norvik\\", L"", caso.raiz, L"2024_03_10_12_00"}), caso.pasta);
    }
}

}  // namespace
