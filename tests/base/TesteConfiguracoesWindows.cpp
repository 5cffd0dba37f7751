// Settings read from the file beside the program, and secrets from the Windows Credential Manager.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincred.h>

#include "base/Configuracoes.h"
#include "os/ArquivoTexto.h"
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

}  // namespace
