// Settings read from the file beside the program, and secrets from the Windows Credential Manager.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincred.h>

#include "base/Configuracoes.h"
#include "os/ArquivoTexto.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/VariavelAmbiente.h"

namespace {

// A generic credential stored for one test, as "cmdkey /generic" stores it, and deleted afterwards.
class CredencialTeste {
public:
    CredencialTeste(std::wstring alvo, const std::wstring& senha) : alvo_(std::move(alvo)) {
        CREDENTIALW credencial{};
        credencial.Type = CRED_TYPE_GENERIC;
        credencial.TargetName = alvo_.data();
        credencial.UserName = const_cast<wchar_t*>(L"orvana");
        credencial.CredentialBlobSize = static_cast<DWORD>(senha.size() * sizeof(wchar_t));
        credencial.CredentialBlob = reinterpret_cast<BYTE*>(const_cast<wchar_t*>(senha.data()));
        credencial.Persist = CRED_PERSIST_LOCAL_MACHINE;
        EXPECT_TRUE(CredWriteW(&credencial, 0)) << GetLastError();
    }
    ~CredencialTeste() { CredDeleteW(alvo_.c_str(), CRED_TYPE_GENERIC, 0); }

private:
    std::wstring alvo_;
};

TEST(ConfiguracoesWindows, ArquivoAoLadoDoPrograma) {
    PastaTeste pasta;
    EXPECT_EQ(base::LeConfiguracoes(pasta.Caminho()).sPastaFontes, L"X:\\Fontes\\");  // no file: defaults

    // Written as the system's text files are: ANSI, CR LF.
    os::GravaLinhas(pasta / L"Instalador_Orvana.ini",
                    {L"[Configuracoes]", L"sServidorCompilacao=srv-build", L"sPastaFontes=D:\\Fontes Produção"});
    auto configuracoes = base::LeConfiguracoes(pasta.Caminho());
    EXPECT_EQ(configuracoes.sServidorCompilacao, L"srv-build");
    EXPECT_EQ(configuracoes.sPastaFontes, L"D:\\Fontes Produção\\");
}

TEST(ConfiguracoesWindows, SenhaDoGerenciadorDeCredenciaisSalvoVariavelDeAmbiente) {
    // sSenhaFTP: the test of an absent sSenhaBanco may run meanwhile in another process.
    CredencialTeste credencial(L"Instalador Orvana/sSenhaFTP", L"do-cofre-ção");
    {
        VariavelAmbiente semVariavel("ORVANA_SENHA_FTP", std::nullopt);
        EXPECT_EQ(base::SenhaFTP(), L"do-cofre-ção");
    }
    VariavelAmbiente variavel("ORVANA_SENHA_FTP", "da-variavel");
    EXPECT_EQ(base::SenhaFTP(), L"da-variavel");
}

// What a program started afterwards sees: the command interpreter ends with 1 when it has
// ORVANA_SENHA_FTP, 2 when it has ORVANA_SENHA_BANCO, else 0.
DWORD SegredoVistoPorProgramaIniciado() {
    auto processo = os::Processo::Inicia(
        L"\"" + os::PastaDoSistema() +
            L"cmd.exe\" /d /c \"if defined ORVANA_SENHA_FTP (exit 1) else if defined ORVANA_SENHA_BANCO (exit 2) else exit 0\"",
        SW_HIDE, L"");
    EXPECT_TRUE(processo && processo->Espera(30000));
    return processo ? processo->CodigoSaida() : 99;
}

TEST(ConfiguracoesWindows, SegredosTomadosDoAmbienteNaoChegamAosProgramasIniciados) {
    VariavelAmbiente ftp("ORVANA_SENHA_FTP", "segredo-ftp");
    VariavelAmbiente banco("ORVANA_SENHA_BANCO", "segredo-banco");
    ASSERT_EQ(_wputenv(L"ORVANA_SENHA_FTP=segredo-ftp"), 0);  // also in the C runtime's copy
    ASSERT_NE(_wgetenv(L"ORVANA_SENHA_FTP"), nullptr);
    ASSERT_EQ(SegredoVistoPorProgramaIniciado(), 1u);  // the check sees a variable that is there

    base::TomaSegredosDoAmbiente();
    EXPECT_EQ(GetEnvironmentVariableW(L"ORVANA_SENHA_FTP", nullptr, 0), 0u);
    EXPECT_EQ(GetEnvironmentVariableW(L"ORVANA_SENHA_BANCO", nullptr, 0), 0u);
    EXPECT_EQ(_wgetenv(L"ORVANA_SENHA_FTP"), nullptr);
    EXPECT_EQ(SegredoVistoPorProgramaIniciado(), 0u);
    EXPECT_EQ(base::SenhaFTP(), L"segredo-ftp");
    EXPECT_EQ(base::SenhaBanco(), L"segredo-banco");

    // Taken again with nothing set (as the other tests of this program expect): forgotten.
    base::TomaSegredosDoAmbiente();
    CredencialTeste credencial(L"Instalador Orvana/sSenhaFTP", L"do-cofre");
    EXPECT_EQ(base::SenhaFTP(), L"do-cofre");
}

}  // namespace
