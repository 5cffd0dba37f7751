// The signing of what the release publishes: the command line the signing tool gets, a real run of
// a stand-in tool through the release's runner, how each failure stops the operation, and where the
// installers and update files are signed in their operations. The stand-in leaves no real
// signature, and Wine's WinVerifyTrust trusts any root: the check after signing goes through the
// replaceable verifier, which here counts a file as signed once the stand-in signed it.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>
#include <softpub.h>
#include <wintrust.h>

#include <set>

#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Assinatura.h"
#include "os/Excecoes.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "release/ArquivosFTP.h"
#include "release/Assinatura.h"
#include "release/Instaladores.h"
#include "tests/comum/Pedidos.h"
#include "tests/release/AmbientePublicacao.h"

namespace {

using release::ComandoDeAssinatura;

class Assinatura : public AmbientePublicacao {
protected:
    Assinatura() {
        CopiaDoPrograma(L"substituto_assinador.exe", assinador);
        configuracoes.sComandoAssinatura = L"\"" + assinador + L"\" sign /fd SHA256 /a \"%1\"";
        anterior_ = release::TrocaVerificadorAssinatura([this](const std::wstring& arquivo) {
            std::set<std::wstring> assinados = jaAssinados;
            for (const std::wstring& feito : Assinados()) assinados.insert(feito);
            if (falsificada == arquivo) return os::VerificacaoAssinatura{os::SituacaoAssinatura::Invalida, TRUST_E_BAD_DIGEST};
            return assinados.count(arquivo) ? os::VerificacaoAssinatura{os::SituacaoAssinatura::Valida, 0}
                                            : os::VerificacaoAssinatura{os::SituacaoAssinatura::SemAssinatura,
                                                                        TRUST_E_NOSIGNATURE};
        });
    }
    ~Assinatura() override { release::TrocaVerificadorAssinatura(anterior_); }

    // The files the stand-in was asked to sign, in order: the last argument of each call.
    std::vector<std::wstring> Assinados() const {
        std::vector<std::wstring> arquivos;
        // CommandLineToArgvW splits each logged command line by Windows' quoting rules, so a
        // quoted path with spaces comes back as one argument. A line holding only the program name
        // (total of 1) adds nothing. The array is freed with LocalFree, as that API requires.
        for (const Pedido& pedido : LePedidos(assinador + L".registro.txt")) {
            int total = 0;
            LPWSTR* argumentos = CommandLineToArgvW(pedido.pedido.c_str(), &total);
            if (argumentos && total > 1) arquivos.push_back(argumentos[total - 1]);
            LocalFree(argumentos);
        }
        return arquivos;
    }
    void Marca(const wchar_t* marcador) { CriaArquivo(pasta / L"Assinador\\" + marcador, ""); }

    const std::wstring assinador = pasta / L"Assinador\\assinador.exe";
    std::set<std::wstring> jaAssinados;  // signed before the test: the verifier takes them as valid
    std::wstring falsificada;            // the verifier finds this one's digest wrong

private:
    // The verifier in place before this fixture, restored by the destructor.
    release::VerificadorAssinatura anterior_;
};

}  // namespace

// Every %1 becomes the file. A bare %1 is wrapped in quotes, while one already inside quotes gets
// the plain path. In the third model the first %1 becomes "C:\Release Nova\…exe" and the one in /d
// "Orvana: %1" becomes the bare path. The & and % in the name must come through untouched.
TEST(ComandoDeAssinatura, OArquivoVaiSempreEntreAspasEOQuePoderiaSairDelasERecusado) {
    const std::wstring arquivo = L"C:\\Release Nova\\Orvana & Cia 100%.exe";
    const std::wstring entreAspas = L"\"" + arquivo + L"\"";
    struct Caso {
        std::wstring modelo, esperado;
    };
    for (const Caso& caso : std::initializer_list<Caso>{
             {L"signtool sign /fd SHA256 /a \"%1\"", L"signtool sign /fd SHA256 /a " + entreAspas},
             {L"signtool sign %1", L"signtool sign " + entreAspas},
             {L"\"C:\\Kit\\sign tool.exe\" %1 /d \"Orvana: %1\"",
              L"\"C:\\Kit\\sign tool.exe\" " + entreAspas + L" /d \"Orvana: " + arquivo + L"\""},
         })
        EXPECT_EQ(ComandoDeAssinatura(caso.modelo, arquivo), caso.esperado) << os::ParaUtf8(caso.modelo);

    // As Instalador_Orvana.ini gives it, off by default.
    EXPECT_EQ(base::InterpretaConfiguracoes({}).sComandoAssinatura, L"");
    // Spaces around "=" are trimmed, and the quotes and %1 inside the value are kept as written.
    EXPECT_EQ(base::InterpretaConfiguracoes({L"sComandoAssinatura = signtool sign /a \"%1\""}).sComandoAssinatura,
              L"signtool sign /a \"%1\"");

    // A model without %1 is refused. So is a file name holding a quote, ending in a backslash
    // (which would escape the closing quote), holding CR LF, or empty.
    EXPECT_THROW(ComandoDeAssinatura(L"signtool sign /a", arquivo), os::Exception);
    for (const std::wstring& ruim : {std::wstring(L"C:\\x\" & del /q C:\\*.* & \".exe"), std::wstring(L"C:\\pasta\\"),
                                     std::wstring(L"C:\\a\r\ndel x.exe"), std::wstring()})
        EXPECT_THROW(ComandoDeAssinatura(L"signtool sign \"%1\"", ruim), os::Exception) << os::ParaUtf8(ruim);
}

// ClassificaVerificacao sorts WinVerifyTrust results into four situations. An unknown subject form
// or provider counts as no signature, an untrusted root has its own situation, and every other
// listed failure counts as invalid.
TEST(VerificaAssinatura, OQueCadaRespostaDoWindowsSignifica) {
    using os::SituacaoAssinatura;
    const std::pair<LONG, SituacaoAssinatura> casos[] = {
        {ERROR_SUCCESS, SituacaoAssinatura::Valida},
        {TRUST_E_NOSIGNATURE, SituacaoAssinatura::SemAssinatura},
        {TRUST_E_SUBJECT_FORM_UNKNOWN, SituacaoAssinatura::SemAssinatura},
        {TRUST_E_PROVIDER_UNKNOWN, SituacaoAssinatura::SemAssinatura},
        {CERT_E_UNTRUSTEDROOT, SituacaoAssinatura::RaizNaoConfiavel},
        {TRUST_E_BAD_DIGEST, SituacaoAssinatura::Invalida},
        {TRUST_E_CERT_SIGNATURE, SituacaoAssinatura::Invalida},
        {CERT_E_REVOKED, SituacaoAssinatura::Invalida},
        {CERT_E_EXPIRED, SituacaoAssinatura::Invalida},
        {TRUST_E_EXPLICIT_DISTRUST, SituacaoAssinatura::Invalida},
        {static_cast<LONG>(0x80092009), SituacaoAssinatura::Invalida},  // CRYPT_E_NO_MATCH
    };
    // The result value is streamed on failure, so the failing code is visible.
    for (const auto& [resultado, situacao] : casos) EXPECT_EQ(os::ClassificaVerificacao(resultado), situacao) << resultado;

    // Wine's own answer for this unsigned program and for a file that is no program.
    EXPECT_EQ(os::VerificaAssinatura(os::PastaDoPrograma() + L"teste_publicacao.exe").situacao,
              SituacaoAssinatura::SemAssinatura);
    // A text file is no signable program, yet it is reported as unsigned, not as invalid.
    PastaTeste pasta;
    GravaBytes(pasta / L"texto.txt", "nada assinado aqui");
    EXPECT_EQ(os::VerificaAssinatura(pasta / L"texto.txt").situacao, SituacaoAssinatura::SemAssinatura);
}

TEST_F(Assinatura, OArquivoChegaAoAssinadorComoSeChamaEDesligadaNadaRoda) {
    // Characters cmd would otherwise read: %...% expansion, "!" of delayed expansion, "&" and "^".
    // ASCII only: Wine's cmd reads a batch file in the OEM code page whatever chcp says.
    const std::wstring arquivo = pasta / L"Saida 100% & !PATH! ^x.exe";
    CriaArquivo(arquivo, "programa");
    // Executa returns the dialog texts of the run, so an empty result means the signing raised no
    // message.
    EXPECT_TRUE(Executa([&](const base::Configuracoes& c, release::PainelRelease& p) { release::AssinaArquivo(p, c, arquivo); }).empty());
    EXPECT_EQ(Assinados(), std::vector<std::wstring>{arquivo});
    EXPECT_EQ(LeBytes(arquivo), "programa");

    // With the command empty, signing is off: neither call runs the tool, and the log's count
    // stays at the one earlier call.
    configuracoes.sComandoAssinatura.clear();
    Executa([&](const base::Configuracoes& c, release::PainelRelease& p) {
        release::AssinaArquivo(p, c, arquivo);
        release::AssinaProgramasDaRelease(p, c);
    });
    EXPECT_EQ(Assinados().size(), 1u);
}

// Each failure ends in exactly one message. The message names the file and includes the tool's own
// output: the error line when it fails, and "Successfully signed." when Windows then rejects the
// digest.
TEST_F(Assinatura, CadaFalhaParaComMensagemQueNomeiaOArquivo) {
    const std::wstring arquivo = pasta / L"Orvana.exe";
    CriaArquivo(arquivo, "instalador");
    const std::wstring falha = L"Falha ao assinar " + arquivo + L": ";
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::vector<std::wstring> trechos;  // in the message
        // The run-past-the-limit case passes 3000 ms, and the message shows it as "3 s".
        int limiteMs = release::kLimiteAssinaturaMs;
    };
    const std::vector<Caso> casos = {
        {"the tool fails",
         [&] { Marca(L"Assinador.falha"); },
         {falha + L"o programa de assinatura terminou com o código 1.",
          L"SignTool Error: No certificates were found that met all the given criteria."}},
        {"the tool is not there",
         [&] { configuracoes.sComandoAssinatura = L"\"" + pasta / L"nenhum.exe\" sign \"%1\""; },
         {falha + L"o programa de assinatura não foi encontrado."}},
        {"the tool runs past the limit", [&] { Marca(L"Assinador.demora"); },
         {falha + L"o programa de assinatura não terminou em 3 s e foi encerrado."},
         3000},
        {"signed, but Windows finds the digest wrong",
         [&] { falsificada = arquivo; },
         {L"A assinatura de " + arquivo +
              L" não foi confirmada pelo Windows: o conteúdo do arquivo não confere com a assinatura, código "
              L"0x80096010.",
          L"Successfully signed."}},
        {"a model without the placeholder",
         [&] { configuracoes.sComandoAssinatura = L"signtool sign /a"; },
         {falha + L"o comando de assinatura (sComandoAssinatura) não indica o arquivo com %1."}},
    };
    // Each case starts from the original settings with no forged file, no markers and no old
    // dialogs, so no case leaks into the next.
    const base::Configuracoes original = configuracoes;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        configuracoes = original;
        falsificada.clear();
        DeleteFileW((pasta / L"Assinador\\Assinador.falha").c_str());
        DeleteFileW((pasta / L"Assinador\\Assinador.demora").c_str());
        dialogos.mensagens.clear();
        caso.prepara();
        const auto mensagens =
            Executa([&](const base::Configuracoes& c, release::PainelRelease& p) { release::AssinaArquivo(p, c, arquivo, caso.limiteMs); });
        ASSERT_EQ(mensagens.size(), 1u);
        for (const std::wstring& trecho : caso.trechos)
            EXPECT_NE(mensagens[0].find(trecho), std::wstring::npos) << os::ParaUtf8(mensagens[0]);
    }
}

// CriarInstaladores signs the two release programs first and then each installer in the order of
// the versions file. The copy to Destinos happens after the installer is signed.
TEST_F(Assinatura, ProgramasAntesDeEmpacotadosEInstaladoresAntesDasCopias) {
    os::GravaLinhas(configuracoes.sArquivoConfigVersoes,
                    {L"[Orvana_A.exe]", L"Produto=Comercio", L"Copiar=" + pasta / L"Destinos\\A.exe", L"[Orvana_B.exe]",
                     L"Produto=Servicos"});
    EXPECT_EQ(Executa(release::CriarInstaladores), std::vector<std::wstring>{L"Instaladores criados com sucesso."});
    const std::wstring instaladores = sfx + L"Instaladores\\";
    EXPECT_EQ(Assinados(), (std::vector<std::wstring>{release + L"Instalador_Orvana.exe", release + L"ProgCenso.exe",
                                                      instaladores + L"Orvana_A.exe", instaladores + L"Orvana_B.exe"}));
    EXPECT_TRUE(os::ArquivoExiste(pasta / L"Destinos\\A.exe"));

    // Once more: the programs are signed already, the installers are new.
    dialogos.mensagens.clear();
    Executa(release::CriarInstaladores);
    // On the second run the programs already verify as signed and are skipped. Only the two
    // rebuilt installers are signed again: 4 + 2 = 6.
    EXPECT_EQ(Assinados().size(), 6u);
}

TEST_F(Assinatura, AssinaturaQueFalhaParaAntesDeQualquerCopia) {
    // The programs are marked valid, so the first call to the tool is for installer A, and it
    // fails.
    jaAssinados = {release + L"Instalador_Orvana.exe", release + L"ProgCenso.exe"};
    Marca(L"Assinador.falha");
    os::GravaLinhas(configuracoes.sArquivoConfigVersoes,
                    {L"[Orvana_A.exe]", L"Produto=Comercio", L"Copiar=" + pasta / L"Destinos\\A.exe"});
    const auto mensagens = Executa(release::CriarInstaladores);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].starts_with(L"Falha ao assinar " + sfx + L"Instaladores\\Orvana_A.exe: "))
        << os::ParaUtf8(mensagens[0]);
    // Neither the destination copy nor anything on the local share was made after the failed
    // signing.
    EXPECT_FALSE(os::PastaExiste(pasta / L"Destinos"));
    EXPECT_TRUE(ArquivosAbaixo(compartilhamentoLocal).empty());
}

// Every .exe under the FTP folder except Empacotador.exe is expected, plus the two programs
// Default.exe carries. Set equality combined with equal sizes proves each file was signed exactly
// once.
TEST_F(Assinatura, ArquivosDeAtualizacaoAssinadosAntesDaNovaData) {
    CriaArquivo(ftp + L"DataVersao.txt", "01/01/2020\r\n");
    EXPECT_TRUE(Executa(release::CriarArquivosFTP).empty());
    const std::vector<std::wstring> assinados = Assinados();
    // Every archive, and the programs Default.exe carries, signed before it is made.
    std::set<std::wstring> esperados = {release + L"Instalador_Orvana.exe", release + L"ProgCenso.exe"};
    for (const auto& [nome, bytes] : ArquivosAbaixo(ftp))
        if (os::MesmoNome(os::ExtraiExtensao(nome), L".exe") && nome != L"Empacotador.exe") esperados.insert(ftp + nome);
    EXPECT_GT(esperados.size(), 4u);
    EXPECT_EQ(std::set<std::wstring>(assinados.begin(), assinados.end()), esperados);
    EXPECT_EQ(assinados.size(), esperados.size());
    ASSERT_GE(assinados.size(), 3u);
    // The programs come third and second from last, and Default.exe last. So they are signed just
    // before Default.exe is built, after the other archives.
    EXPECT_EQ(assinados.end()[-3], release + L"Instalador_Orvana.exe");
    EXPECT_EQ(assinados.back(), ftp + L"Default.exe");
    // DataVersao.txt is rewritten only after every signing succeeded.
    EXPECT_NE(LeBytes(ftp + L"DataVersao.txt"), "01/01/2020\r\n");

    // A signing that fails leaves the date of the last good release.
    CriaArquivo(ftp + L"DataVersao.txt", "01/01/2020\r\n");
    Marca(L"Assinador.falha");
    const auto mensagens = Executa(release::CriarArquivosFTP);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].starts_with(L"Falha ao assinar " + ftp)) << os::ParaUtf8(mensagens[0]);
    EXPECT_EQ(LeBytes(ftp + L"DataVersao.txt"), "01/01/2020\r\n");
}
