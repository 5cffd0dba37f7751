// Settings of Instalador_Orvana.ini and the secret settings, in both builds.
#include <gtest/gtest.h>

#include "base/Configuracoes.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "tests/comum/VariavelAmbiente.h"

namespace {

// Parses lines that must be rejected and returns the os::Exception's message; if parsing succeeds
// it records a failure and returns an empty string, so the callers' find checks fail as well.
std::wstring MensagemDe(const std::vector<std::wstring>& linhas) {
    try {
        base::InterpretaConfiguracoes(linhas);
    } catch (const os::Exception& e) {
        return e.Mensagem();
    }
    ADD_FAILURE() << "nenhum erro";
    return {};
}

// With no lines, every setting keeps its default. PastaSatelites appends "Satelites\" to
// sPastaFontes, and PastaFontesBplEspecifica appends "Norvik\bplEspecifica\" to it.
// CompartilhamentoClientes is empty because there is no build server.
TEST(Configuracoes, SemArquivoValemOsPadroes) {
    auto c = base::InterpretaConfiguracoes({});
    EXPECT_EQ(c.sServidorCompilacao, L"");
    EXPECT_EQ(c.iPortaFTP, 21);
    EXPECT_EQ(c.sPastaFontes, L"X:\\Fontes\\");
    EXPECT_EQ(c.sPastaRelease, L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\");
    EXPECT_EQ(c.sPastaCompilado, L"C:\\Compilado\\");
    EXPECT_EQ(c.sPastaCompiladores, L"X:\\Fontes\\Satelites\\Norvik\\CompilaAutomatico\\XE10\\");
    EXPECT_EQ(c.PastaSatelites(), L"X:\\Fontes\\Satelites\\");
    EXPECT_EQ(c.PastaFontesBplEspecifica(), L"X:\\Fontes\\Norvik\\bplEspecifica\\");
    EXPECT_EQ(c.CompartilhamentoClientes(), L"");
    EXPECT_EQ(c.sSenhaPadraoFirebird, L"bluefrost");
    EXPECT_EQ(c.sArquivador, L"WinRar.exe");
}

// Section headers, blank lines and comments starting with ';' or '#' are skipped. Names match in
// any case, and spaces around the name and the value are trimmed. Settings the file leaves out,
// such as sUsuarioFTP and sPastaRelease, keep their defaults.
TEST(Configuracoes, ArquivoSobrepoeSoOQueDefine) {
    auto c = base::InterpretaConfiguracoes({
        L"[Configuracoes]",
        L"; servidores da Norvik",
        L"",
        L"  SSERVIDORCOMPILACAO = srv-build  ",
        L"sServidorFTP=ftp.exemplo.test",
        L"# a pasta de fontes deste posto",
        L"sPastaFontes=D:\\Fontes Produção",
        L"sPastaCompilado=E:\\Saida\\",
        L"iPortaFTP=2121",
        L"sArquivador=Empacotador.exe",
        L"sPastaCompiladores=D:\\Delphi",
    });
    EXPECT_EQ(c.sServidorCompilacao, L"srv-build");
    EXPECT_EQ(c.sServidorFTP, L"ftp.exemplo.test");
    EXPECT_EQ(c.sPastaFontes, L"D:\\Fontes Produção\\");  // folders always end with a backslash
    EXPECT_EQ(c.sPastaCompilado, L"E:\\Saida\\");
    EXPECT_EQ(c.iPortaFTP, 2121);
    EXPECT_EQ(c.sArquivador, L"Empacotador.exe");
    EXPECT_EQ(c.sPastaCompiladores, L"D:\\Delphi\\");
    // Derived from the overridden folder: "D:\Fontes Produção\" plus "Satelites\".
    EXPECT_EQ(c.PastaSatelites(), L"D:\\Fontes Produção\\Satelites\\");
    // The share is built from the server name: "\\" + "srv-build" + "\compilado\Clientes\".
    EXPECT_EQ(c.CompartilhamentoClientes(), L"\\\\srv-build\\compilado\\Clientes\\");
    EXPECT_EQ(c.sUsuarioFTP, L"");
    EXPECT_EQ(c.sPastaRelease, L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\");
}

// The bad line always comes second, after a comment line, so the message must count comment lines
// too.
TEST(Configuracoes, LinhasInvalidasDizemALinhaSemRepetirOConteudo) {
    struct Caso {
        std::wstring linha;
        std::wstring trecho;
    };
    // The cases are a misspelled name, a line without '=', and two password names that are refused
    // from the file. Those two point to their credential target, spelled canonically even when the
    // line is upper case.
    const Caso casos[] = {
        {L"sServidorFPT=Segredo-Do-Posto", L"não há configuração com esse nome"},
        {L"Segredo-Do-Posto", L"nome=valor"},
        {L"sSenhaBanco=Segredo-Do-Posto", L"\"Instalador Orvana/sSenhaBanco\""},
        {L"SSENHAFTP = Segredo-Do-Posto", L"\"Instalador Orvana/sSenhaFTP\""},
    };
    for (const auto& caso : casos) {
        std::wstring mensagem = MensagemDe({L"; primeira", caso.linha});
        EXPECT_NE(mensagem.find(L"Instalador_Orvana.ini, linha 2"), std::wstring::npos) << os::ParaUtf8(mensagem);
        EXPECT_NE(mensagem.find(caso.trecho), std::wstring::npos) << os::ParaUtf8(mensagem);
        // The rejected value must never be echoed, since it may be a secret.
        EXPECT_EQ(mensagem.find(L"Segredo-Do-Posto"), std::wstring::npos) << os::ParaUtf8(mensagem);
    }
}

// Given a warning callback, a rejected line becomes a warning and parsing goes on with the next
// one.
TEST(Configuracoes, LinhaRecusadaViraAvisoEORestoVale) {
    // How the wizard reads the file: it opens whatever it finds.
    std::vector<std::wstring> avisos;
    auto c = base::InterpretaConfiguracoes({L"sServidorFTP=ftp.exemplo.test", L"sSenhaPadraoFirebrid=outra",
                                            L"iPortaFTP=21a", L"sem igual", L"sSenhaPadraoFirebird=nova"},
                                           [&](const std::wstring& aviso) { avisos.push_back(aviso); });
    EXPECT_EQ(c.sServidorFTP, L"ftp.exemplo.test");
    EXPECT_EQ(c.iPortaFTP, 21);
    EXPECT_EQ(c.sSenhaPadraoFirebird, L"nova");
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0], L"Instalador_Orvana.ini, linha 2: não há configuração com esse nome.");
    EXPECT_NE(avisos[1].find(L"linha 3: iPortaFTP deve ser"), std::wstring::npos);
    EXPECT_EQ(avisos[2], L"Instalador_Orvana.ini, linha 4: esperava-se nome=valor.");
}

// The whole value must be an integer from 1 to 65535. Zero, 65536, trailing letters, empty and
// negative values are all refused.
TEST(Configuracoes, PortaForaDaFaixaERecusada) {
    for (const wchar_t* porta : {L"0", L"65536", L"21a", L"", L"-21"})
        EXPECT_NE(MensagemDe({std::wstring(L"iPortaFTP=") + porta}).find(L"de 1 a 65535"), std::wstring::npos)
            << os::ParaUtf8(porta);
}

// The environment variables set here are the values SenhaBanco and SenhaFTP return.
TEST(Configuracoes, SenhaVemDaVariavelDeAmbiente) {
    VariavelAmbiente banco("ORVANA_SENHA_BANCO", "senha-do-banco-1");
    VariavelAmbiente ftp("ORVANA_SENHA_FTP", "ab12cd");
    EXPECT_EQ(base::SenhaBanco(), L"senha-do-banco-1");
    EXPECT_EQ(base::SenhaFTP(), L"ab12cd");
}

TEST(Configuracoes, SenhaAusenteDizOndeGuardala) {
    // No credential of this name is stored on a test machine (nor in a fresh Wine prefix), and no
    // build carries an FTP password.
    for (const auto& valor : {std::optional<std::string>(), std::optional<std::string>("")}) {
        VariavelAmbiente ftp("ORVANA_SENHA_FTP", valor);
        try {
            base::SenhaFTP();
            ADD_FAILURE() << "sem erro";
        } catch (const os::Exception& e) {
            // The message names the setting, the credential target and the environment variable,
            // so the person reading it knows each place to store it.
            EXPECT_NE(e.Mensagem().find(L"(sSenhaFTP) não está configurada"), std::wstring::npos);
            EXPECT_NE(e.Mensagem().find(L"\"Instalador Orvana/sSenhaFTP\""), std::wstring::npos);
            EXPECT_NE(e.Mensagem().find(L"ORVANA_SENHA_FTP"), std::wstring::npos);
        }
    }
}

}  // namespace

// The defaults of these entries sit under sPastaRelease.
TEST(Configuracoes, LugaresDaTabelaDeConfiguracoes) {
    auto padrao = base::InterpretaConfiguracoes({});
    EXPECT_EQ(padrao.sArquivoConfigVersoes,
              L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\SFX\\_ConfigVersoes.ini");
    EXPECT_EQ(padrao.sPastaBasesVazias,
              L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Base Vazia de Todos os Produtos\\");
    // Without sServidorCompilacao there is no compiled-files share.
    EXPECT_EQ(padrao.CompartilhamentoCompilado(), L"");  // no build server by default

    auto c = base::InterpretaConfiguracoes(
        {L"sServidorCompilacao=srv-build", L"sPastaBasesVazias=D:\\Bases", L"sArquivoConfigVersoes=D:\\c.ini"});
    // Built as "\\" + server + "\compilado\Instalador Orvana3\".
    EXPECT_EQ(c.CompartilhamentoCompilado(), L"\\\\srv-build\\compilado\\Instalador Orvana3\\");
    EXPECT_EQ(c.sPastaBasesVazias, L"D:\\Bases\\");
    // A file setting gets no trailing backslash, unlike the folder settings.
    EXPECT_EQ(c.sArquivoConfigVersoes, L"D:\\c.ini");
}
