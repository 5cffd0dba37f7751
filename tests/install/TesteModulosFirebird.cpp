// The fiscal modules (files, report templates, dependency installers) and the database server, on
// real folders, with stand-ins for the setup programs and the server's batch file.
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "tests/comum/Permissoes.h"
#include "tests/install/AmbienteMotor.h"

namespace {

class Modulos : public AmbienteMotor {
protected:
    // The package's module folder with its dependency installer (named as the package names it).
    void ModuloNoPacote(const std::wstring& sPasta, const std::wstring& instalador) {
        CopiaSubstituto(L"substituto_instalavel.exe", A + sPasta + L"\\" + instalador);
    }
    // The installer started from the package's module folder, in that folder, by its quoted path.
    void EsperaInstaladorDe(const std::wstring& sPasta) {
        auto pedidos = Pedidos();
        ASSERT_EQ(pedidos.size(), 1u);
        const std::wstring programa = A + sPasta + L"\\setup_" + sPasta + L"_dependencies.exe";
        EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, programa));
        EXPECT_TRUE(os::MesmoNome(os::ComBarraFinal(pedidos[0].pasta), A + sPasta + L"\\"));
        EXPECT_EQ(pedidos[0].pedido, L"\"" + programa + L"\"");
    }
};

TEST_F(Modulos, PrimeiraInstalacaoDaNFeLevaODanfePosAoVm60) {
    ModuloNoPacote(L"NFe", L"setup_NFe_dependencies.exe");
    NoPacote(L"NFe\\NFe.dll");
    NoPacote(L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm", "pos vm50a");
    NoPacote(L"NFe\\templates\\vm50a\\Danfe\\DANFCE_CS.rtm", "cs do pacote");
    NoPacote(L"NFe\\templates\\vm60\\Danfe\\Danfe.rtm");

    motor.InstalaComponente(false, false, true, true, L"NF-e", L"NFe");

    EXPECT_TRUE(os::ArquivoExiste(S + L"NFe\\NFe.dll"));
    EXPECT_TRUE(os::ArquivoExiste(S + L"NFe\\templates\\vm60\\Danfe\\Danfe.rtm"));
    EXPECT_EQ(LeBytes(S + L"NFe\\templates\\vm50a\\Danfe\\DANFCE_CS.rtm"), "cs do pacote");
    EXPECT_EQ(LeBytes(S + L"NFe\\templates\\vm60\\Danfe\\DanfePos.rtm"), "pos vm50a");
    EsperaInstaladorDe(L"NFe");
    EXPECT_EQ(passos, std::vector<std::wstring>{L"Efetuando Instalação da NF-e...."});
    EXPECT_EQ(Status(), L"Efetuando Instalação da NF-e....\rInstalando Dependências");
}

// The customer's report templates stay as they are at any depth; everything else that changed is
// replaced; vm60 gets the customer's vm50a DanfePos.rtm, never the package's.
TEST_F(Modulos, AtualizacaoDaNFePoupaOsModelosDoCliente) {
    ModuloNoPacote(L"NFe", L"setup_NFe_dependencies.exe");
    const install::Minutos antiga = HoraBase(-900);
    NoSistema(L"NFe\\NFe.dll", "velha", antiga);
    NoSistema(L"NFe\\DanfePosHorizontal.rtm", "horizontal do cliente", antiga);
    NoSistema(L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm", "pos do cliente", antiga);
    NoSistema(L"NFe\\templates\\vm50a\\Danfe\\DANFCE_CS.rtm", "cs do cliente", antiga);
    NoSistema(L"NFe\\templates\\Extra\\Fundo\\danfepos.RTM", "fundo do cliente", antiga);
    NoPacote(L"NFe\\NFe.dll", "nova");
    NoPacote(L"NFe\\DanfePosHorizontal.rtm", "pacote");
    NoPacote(L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm", "pacote");
    NoPacote(L"NFe\\templates\\vm50a\\Danfe\\DANFCE_CS.rtm", "pacote");
    NoPacote(L"NFe\\templates\\Extra\\Fundo\\danfepos.RTM", "pacote");
    NoPacote(L"NFe\\templates\\vm60\\Danfe\\DanfePos.rtm", "pacote");

    motor.InstalaComponente(true, false, true, true, L"NF-e", L"NFe");

    EXPECT_EQ(LeBytes(S + L"NFe\\NFe.dll"), "nova");
    EXPECT_EQ(LeBytes(S + L"NFe\\DanfePosHorizontal.rtm"), "horizontal do cliente");
    EXPECT_EQ(LeBytes(S + L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm"), "pos do cliente");
    EXPECT_EQ(LeBytes(S + L"NFe\\templates\\vm50a\\Danfe\\DANFCE_CS.rtm"), "cs do cliente");
    EXPECT_EQ(LeBytes(S + L"NFe\\templates\\Extra\\Fundo\\danfepos.RTM"), "fundo do cliente");
    EXPECT_EQ(LeBytes(S + L"NFe\\templates\\vm60\\Danfe\\DanfePos.rtm"), "pos do cliente");
    EsperaInstaladorDe(L"NFe");
    EXPECT_EQ(passos, std::vector<std::wstring>{L"Atualizando NF-e...."});
    EXPECT_EQ(Status(), L"Atualizando NF-e....\rInstalando Dependências");
}

TEST_F(Modulos, OutroModuloNaoCopiaEntreVm50aEVm60) {
    NoSistema(L"NFCe\\templates\\vm50a\\Danfe\\DanfePos.rtm");
    NoSistema(L"NFCe\\templates\\vm60\\Danfe\\Danfe.rtm");
    NoPacote(L"NFCe\\NFCe.dll");

    motor.InstalaComponente(true, false, true, false, L"NFC-e", L"NFCe");

    EXPECT_TRUE(os::ArquivoExiste(S + L"NFCe\\NFCe.dll"));
    EXPECT_FALSE(Existe(S + L"NFCe\\templates\\vm60\\Danfe\\DanfePos.rtm"));
    EXPECT_TRUE(Pedidos().empty());
    EXPECT_EQ(passos, std::vector<std::wstring>{L"Atualizando NFC-e...."});
}

// "Apenas Dependências": no file of the module, only its installer, with the installation's or the
// update's text. GNRE's installer is named in another letter case than the engine spells it.
TEST_F(Modulos, ApenasDependencias) {
    const struct {
        bool bAtualizacao;
        const wchar_t *sCab, *sPasta, *arquivoNoPacote, *status;
    } casos[] = {
        {true, L"CT-e", L"CTe", L"setup_CTe_dependencies.exe", L"Atualizando CT-e....\rInstalando Dependências"},
        {false, L"GNRE", L"GNRE", L"setup_Gnre_dependencies.exe",
         L"Efetuando Instalação da GNRE....\rInstalando Dependências"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sPasta);
        DeleteFileW((pasta / L"pedidos.txt").c_str());
        ModuloNoPacote(caso.sPasta, caso.arquivoNoPacote);
        NoPacote(caso.sPasta + std::wstring(L"\\Modulo.dll"));

        motor.InstalaComponente(caso.bAtualizacao, false, false, true, caso.sCab, caso.sPasta);

        EXPECT_FALSE(Existe(S + caso.sPasta));
        EsperaInstaladorDe(caso.sPasta);
        EXPECT_EQ(Status(), caso.status);
    }
    EXPECT_TRUE(passos.empty());
}

TEST_F(Modulos, SemNenhumaAcaoNadaAcontece) {
    ModuloNoPacote(L"MDFe", L"setup_MDFe_dependencies.exe");
    principal.LbStatus.SetCaption(L"antes");
    motor.InstalaComponente(true, false, false, false, L"MDF-e", L"MDFe");
    EXPECT_EQ(Status(), L"antes");
    EXPECT_FALSE(Existe(S + L"MDFe"));
    EXPECT_TRUE(Pedidos().empty());
}

using Firebird = AmbienteMotor;

// The setup program runs alone, unattended, in its own folder; the tree is not copied.
TEST_F(Firebird, ProgramaDeInstalacaoTemPrecedencia) {
    CopiaSubstituto(L"substituto_instalavel.exe", A + L"Firebird_exe\\Firebird.exe");
    NoPacote(L"Firebird\\firebird.conf");
    CopiaSubstituto(L"install_super.bat", A + L"Firebird\\bin\\install_super.bat");

    motor.InstalaFirebird();

    auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, A + L"Firebird_exe\\Firebird.exe"));
    EXPECT_TRUE(os::MesmoNome(os::ComBarraFinal(pedidos[0].pasta), A + L"Firebird_exe\\"));
    EXPECT_EQ(pedidos[0].pedido, L"\"" + A + L"Firebird_exe\\Firebird.exe\" /VERYSILENT");
    EXPECT_FALSE(Existe(S + L"Firebird"));
    EXPECT_EQ(Status(), L"Instalando Firebird.....");
}

// The tree is copied with its sub-folders and its batch file registers the service under our
// instance name, run in the copied bin folder.
TEST_F(Firebird, ArvoreDoServidorCopiadaERegistrada) {
    NoPacote(L"Firebird\\firebird.conf", "RemoteServicePort = 3060");
    NoPacote(L"Firebird\\bin\\fbserver.exe");
    NoPacote(L"Firebird\\intl\\fbintl.conf");
    CopiaSubstituto(L"install_super.bat", A + L"Firebird\\bin\\install_super.bat");

    motor.InstalaFirebird();

    EXPECT_EQ(LeBytes(S + L"Firebird\\firebird.conf"), "RemoteServicePort = 3060");
    EXPECT_TRUE(os::ArquivoExiste(S + L"Firebird\\bin\\fbserver.exe"));
    EXPECT_TRUE(os::ArquivoExiste(S + L"Firebird\\intl\\fbintl.conf"));
    auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, S + L"Firebird\\bin\\install_super.bat"));
    EXPECT_TRUE(os::MesmoNome(os::ComBarraFinal(pedidos[0].pasta), S + L"Firebird\\bin\\"));
    EXPECT_EQ(pedidos[0].pedido, L"FIREBIRD_NORVIK");
    EXPECT_EQ(passos, std::vector<std::wstring>{L"Instalando Firebird....."});
}

// The server's folder, even one a user made first that every user may change (as a folder under
// C:\ on a customer's machine), users may only read and run afterwards.
TEST_F(Firebird, SemServidorNoPacoteSoCriaAPastaRestritaAosAdministradores) {
    CriaPastas(S + L"Firebird");
    ASSERT_TRUE(TodosAlteram(S + L"Firebird"));
    motor.InstalaFirebird();
    EXPECT_TRUE(os::PastaExiste(S + L"Firebird"));
    EXPECT_TRUE(UsuariosSoLeemEExecutam(PermissoesDoArquivo(S + L"Firebird")));
    EXPECT_FALSE(Existe(S + L"Firebird\\bin"));
    EXPECT_TRUE(Pedidos().empty());
}

}  // namespace
