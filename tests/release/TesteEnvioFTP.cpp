// The upload of the update files against a real FTP server on 127.0.0.1: what reaches the server,
// byte for byte and in which order, and how each kind of failure stops the upload.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Utf8.h"
#include "release/EnvioFTP.h"
#include "release/janelas/FmStatus.h"
#include "tests/comum/PastaTeste.h"
#include "tests/install/AmbienteRotinas.h"
#include "tests/release/ServidorFTPTeste.h"

namespace {

constexpr wchar_t kVariavelSenha[] = L"ORVANA_SENHA_FTP";

// Every byte value, runs of CR and LF (what a text-mode transfer would change), then bytes that
// depend on the seed, up to the size; past 256 KB the file crosses the upload's block size.
std::string Conteudo(unsigned semente, size_t tamanho) {
    std::string bytes;
    for (int valor = 0; valor < 256; ++valor) bytes += static_cast<char>(valor);
    bytes += "\r\n\r\r\n\n\n\r";
    unsigned estado = semente * 2654435761u + 1;
    while (bytes.size() < tamanho) {
        estado = estado * 1103515245u + 12345u;
        bytes += static_cast<char>(estado >> 24);
    }
    bytes.resize(tamanho);
    return bytes;
}

// The names of the ordinary files in a folder, sorted.
std::vector<std::wstring> Nomes(const std::wstring& pasta) {
    std::vector<std::wstring> nomes;
    WIN32_FIND_DATAW item;
    os::HandleBusca busca(FindFirstFileW((pasta + L"*").c_str(), &item));
    if (!busca) return nomes;
    do {
        if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) nomes.push_back(item.cFileName);
    } while (FindNextFileW(busca.get(), &item));
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// The commands that write on the server, without the login and the transfers' set-up.
std::vector<std::string> Gravacoes(const std::vector<std::string>& comandos) {
    std::vector<std::string> gravacoes;
    for (const std::string& comando : comandos)
        for (const char* verbo : {"STOR ", "APPE ", "SIZE ", "RNFR ", "RNTO ", "DELE "})
            if (comando.rfind(verbo, 0) == 0) gravacoes.push_back(comando);
    return gravacoes;
}

// The names of a folder that an upload leaves only when it failed half-way.
std::vector<std::wstring> Provisorios(const std::wstring& pasta) {
    std::vector<std::wstring> provisorios;
    for (const std::wstring& nome : Nomes(pasta))
        if (nome.size() > 8 && nome.compare(nome.size() - 8, 8, L".parcial") == 0) provisorios.push_back(nome);
    return provisorios;
}

// What one file's upload sends when all goes well.
std::vector<std::string> GravacoesDe(const std::string& pasta, const std::string& nome) {
    const std::string provisorio = pasta + nome + ".parcial";
    return {"STOR " + provisorio, "SIZE " + provisorio, "RNFR " + provisorio, "RNTO " + pasta + nome};
}

class EnvioFTP : public ::testing::Test {
protected:
    EnvioFTP() {
        if (!CreateDirectoryW(Ftp().c_str(), nullptr)) throw std::runtime_error("could not make the FTP folder");
    }
    ~EnvioFTP() override { SetEnvironmentVariableW(kVariavelSenha, nullptr); }

    std::wstring Ftp() const { return release / L"FTP\\"; }

    // Settings for that server and its remote folder "/atualizacoes", the password in the variable
    // that overrides the Credential Manager.
    base::Configuracoes Configuracoes(const ServidorFTPTeste& servidor) const {
        base::Configuracoes configuracoes;
        configuracoes.sServidorFTP = L"127.0.0.1";
        configuracoes.iPortaFTP = servidor.Porta();
        configuracoes.sUsuarioFTP = servidor.Usuario();
        configuracoes.sPastaFTP = L"/atualizacoes";
        configuracoes.sPastaRelease = release.Caminho();
        configuracoes.sArquivador = L"Empacotador.exe";
        SetEnvironmentVariableW(kVariavelSenha, servidor.Senha().c_str());
        CreateDirectoryW((servidor.Raiz() + L"atualizacoes").c_str(), nullptr);
        return configuracoes;
    }

    // Runs the upload; the text of the error that ended it, if one did (MostraErro).
    std::optional<std::wstring> Envia(const base::Configuracoes& configuracoes) {
        try {
            release::EnviarArquivosFTP(configuracoes, status);
            return std::nullopt;
        } catch (const os::EAbort&) {
            if (dialogos.mensagens.empty()) return L"(interrompido sem mensagem)";
            return dialogos.mensagens.back().texto;
        }
    }

    // Everything the maker saw: the program's messages, message boxes and the progress texts.
    std::vector<std::wstring> TudoQueFoiMostrado() const {
        std::vector<std::wstring> textos = dialogos.Textos();
        for (const auto& mensagem : dialogos.mensagens) textos.push_back(mensagem.texto);
        textos.push_back(status.LbStatus2.Caption());
        return textos;
    }

    // Update files of a release: three archives and the date, written in the FTP folder.
    std::vector<std::pair<std::wstring, std::string>> CriaArquivosDeAtualizacao() {
        std::vector<std::pair<std::wstring, std::string>> arquivos{{L"Alfa.exe", Conteudo(1, 600 * 1024)},
                                                                   {L"beta.exe", Conteudo(2, 1000)},
                                                                   {L"Default.exe", Conteudo(3, 70 * 1024)},
                                                                   {L"DataVersao.txt", "16/12/2026\r\n"}};
        for (const auto& [nome, bytes] : arquivos) GravaBytes(Ftp() + nome, bytes);
        return arquivos;
    }

    PastaTeste release;
    release::janelas::TFmStatus status;
    DialogosComMensagens dialogos;
    os::HandleKernel bloqueio_;  // a local file held open without sharing, in one failure case
};

TEST_F(EnvioFTP, SoArquivosDeAtualizacaoChegamIdenticosComADataPorUltimo) {
    ServidorFTPTeste servidor;
    base::Configuracoes configuracoes = Configuracoes(servidor);
    const std::wstring remota = servidor.Raiz() + L"atualizacoes\\";
    GravaBytes(remota + L"Alfa.exe", "versao anterior");
    GravaBytes(remota + L"LeiaMe.txt", "de outra pessoa");
    auto arquivos = CriaArquivosDeAtualizacao();
    // The archiver's companions (one of them in another case, and our own archiver) are never sent;
    // a leftover batch file and a note are named in the warning; sub-folders and hidden files are
    // not part of the folder's listing.
    for (const wchar_t* nome : {L"config.txt", L"Icone.ico", L"Default.SFX", L"WinRar.exe", L"norvik.bmp",
                                L"Empacotador.exe", L"Default.bat", L"notas.txt", L"Oculto.exe"})
        GravaBytes(Ftp() + nome, "x");
    SetFileAttributesW((Ftp() + L"Oculto.exe").c_str(), FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryW((Ftp() + L"Sub.exe").c_str(), nullptr);

    ASSERT_EQ(Envia(configuracoes), std::nullopt);

    for (const auto& [nome, bytes] : arquivos) EXPECT_EQ(LeBytes(remota + nome), bytes) << os::ParaUtf8(nome);
    EXPECT_EQ(Nomes(remota),
              (std::vector<std::wstring>{L"Alfa.exe", L"DataVersao.txt", L"Default.exe", L"LeiaMe.txt", L"beta.exe"}));
    std::vector<std::string> esperadas;
    for (const char* nome : {"Alfa.exe", "beta.exe", "Default.exe", "DataVersao.txt"})
        for (const std::string& comando : GravacoesDe("/atualizacoes/", nome)) esperadas.push_back(comando);
    const std::vector<std::string> comandos = servidor.Comandos();
    EXPECT_EQ(Gravacoes(comandos), esperadas);
    EXPECT_EQ(std::count(comandos.begin(), comandos.end(), "PASS"), 1) << "one connection for the whole upload";
    EXPECT_NE(std::find(comandos.begin(), comandos.end(), "CWD /atualizacoes"), comandos.end());

    // The bar counts every file listed (the archiver's companions and the leftovers too), and moves
    // only for the files sent.
    EXPECT_EQ(status.PbPassos2.Max(), 12);
    EXPECT_EQ(status.PbPassos2.Position(), 4);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Criando Arquivo FTP DataVersao.txt...");
    EXPECT_TRUE(dialogos.mensagens.empty());
    ASSERT_EQ(dialogos.Textos().size(), 1u);
    EXPECT_EQ(dialogos.Textos()[0],
              L"Estes arquivos da pasta " + Ftp() +
                  L" não são arquivos de atualização e não foram enviados:\r\nDefault.bat\r\nnotas.txt");
}

// The update set's manifest goes up after the archives it lists and before the date.
TEST_F(EnvioFTP, ManifestoSobeDepoisDosArquivosEAntesDaData) {
    ServidorFTPTeste servidor;
    const base::Configuracoes configuracoes = Configuracoes(servidor);
    CriaArquivosDeAtualizacao();
    GravaBytes(Ftp() + L"Manifesto.txt", "lista dos arquivos");

    ASSERT_EQ(Envia(configuracoes), std::nullopt);

    EXPECT_EQ(LeBytes(servidor.Raiz() + L"atualizacoes\\Manifesto.txt"), "lista dos arquivos");
    std::vector<std::string> esperadas;
    for (const char* nome : {"Alfa.exe", "beta.exe", "Default.exe", "Manifesto.txt", "DataVersao.txt"})
        for (const std::string& comando : GravacoesDe("/atualizacoes/", nome)) esperadas.push_back(comando);
    EXPECT_EQ(Gravacoes(servidor.Comandos()), esperadas);
    EXPECT_TRUE(dialogos.Textos().empty()) << "no warning names it";
}

// Servers that refuse to rename onto an existing name get the old file deleted first; a new
// release replaces every file of the last one.
TEST_F(EnvioFTP, SubstituiAVersaoAnteriorTambemOndeORenomearNaoSubstitui) {
    for (bool renomeiaSemSubstituir : {false, true}) {
        SCOPED_TRACE(renomeiaSemSubstituir);
        ServidorFTPTeste servidor({.renomeiaSemSubstituir = renomeiaSemSubstituir});
        base::Configuracoes configuracoes = Configuracoes(servidor);
        for (const wchar_t* nome : {L"Alfa.exe", L"beta.exe", L"Default.exe", L"DataVersao.txt"})
            GravaBytes(servidor.Raiz() + L"atualizacoes\\" + nome, "versao anterior");
        auto arquivos = CriaArquivosDeAtualizacao();

        ASSERT_EQ(Envia(configuracoes), std::nullopt);
        for (const auto& [nome, bytes] : arquivos)
            EXPECT_EQ(LeBytes(servidor.Raiz() + L"atualizacoes\\" + nome), bytes) << os::ParaUtf8(nome);
        EXPECT_EQ(Nomes(servidor.Raiz() + L"atualizacoes\\").size(), 4u);
        // The old version goes aside by a rename, never deleted under its own name.
        const std::vector<std::string> comandos = servidor.Comandos();
        EXPECT_EQ(std::find(comandos.begin(), comandos.end(), "DELE /atualizacoes/Alfa.exe"), comandos.end());
        EXPECT_EQ(std::find(comandos.begin(), comandos.end(), "RNTO /atualizacoes/Alfa.exe.anterior") != comandos.end(),
                  renomeiaSemSubstituir);
    }
}

struct CasoRenomear {
    const char* nome;
    ComportamentoFTP comportamento;
    bool anteriorEsquecido;                // an old version set aside by an earlier run is still there
    std::vector<const wchar_t*> motivo;    // pieces of the message
    std::vector<std::string> renomeacoes;  // the RNFR/RNTO pairs after the first refusal
};

// A refused rename never costs the published file: refused for another reason than the name being
// taken, it is left alone; set aside because the name is taken, it gets its name back when the new
// file still cannot take it; and when it cannot even be set aside, it stays where it is. The
// temporary file goes in every case.
TEST_F(EnvioFTP, RenomearRecusadoMantemOArquivoPublicado) {
    const CasoRenomear casos[] = {
        {"recusa que não diz que o nome existe",
         {.recusaRenomearParcial = true},
         false,
         {L"Falha ao renomear \"Alfa.exe.parcial\" para \"Alfa.exe\"", L"550 Permissao negada.",
          L"O arquivo publicado Alfa.exe não foi alterado."},
         {}},
        {"o nome existe e o novo arquivo também não o recebe",
         {.renomeiaSemSubstituir = true, .recusaRenomearParcial = true},
         false,
         {L"550 Permissao negada.", L"O arquivo publicado Alfa.exe não foi alterado."},
         {"RNFR /atualizacoes/Alfa.exe", "RNTO /atualizacoes/Alfa.exe.anterior", "RNFR /atualizacoes/Alfa.exe.parcial",
          "RNTO /atualizacoes/Alfa.exe", "RNFR /atualizacoes/Alfa.exe.anterior", "RNTO /atualizacoes/Alfa.exe"}},
        {"o nome existe e o de lado também",
         {.renomeiaSemSubstituir = true},
         true,
         {L"Falha ao renomear \"Alfa.exe\" para \"Alfa.exe.anterior\"", L"550 O arquivo de destino ja existe.",
          L"O arquivo publicado Alfa.exe não foi alterado."},
         {"RNFR /atualizacoes/Alfa.exe", "RNTO /atualizacoes/Alfa.exe.anterior"}},
    };
    for (const CasoRenomear& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.mensagens.clear();
        ServidorFTPTeste servidor(caso.comportamento);
        base::Configuracoes configuracoes = Configuracoes(servidor);
        const std::wstring remota = servidor.Raiz() + L"atualizacoes\\";
        GravaBytes(remota + L"Alfa.exe", "versao publicada");
        if (caso.anteriorEsquecido) GravaBytes(remota + L"Alfa.exe.anterior", "versao esquecida");
        CriaArquivosDeAtualizacao();

        const std::optional<std::wstring> erro = Envia(configuracoes);

        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->rfind(L"Falha ao fazer Upload do arquivo Alfa.exe\r", 0), 0u) << os::ParaUtf8(*erro);
        for (const wchar_t* pedaco : caso.motivo)
            EXPECT_NE(erro->find(pedaco), std::wstring::npos) << os::ParaUtf8(*erro);
        EXPECT_EQ(LeBytes(remota + L"Alfa.exe"), "versao publicada");
        const std::vector<std::wstring> esperados = caso.anteriorEsquecido
                                                        ? std::vector<std::wstring>{L"Alfa.exe", L"Alfa.exe.anterior"}
                                                        : std::vector<std::wstring>{L"Alfa.exe"};
        EXPECT_EQ(Nomes(remota), esperados);
        if (caso.anteriorEsquecido) {
            EXPECT_EQ(LeBytes(remota + L"Alfa.exe.anterior"), "versao esquecida");
        }
        std::vector<std::string> renomeacoes;
        bool depoisDaPrimeira = false;
        for (const std::string& comando : Gravacoes(servidor.Comandos())) {
            EXPECT_NE(comando, "DELE /atualizacoes/Alfa.exe");
            if (comando == "RNTO /atualizacoes/Alfa.exe" && !depoisDaPrimeira) {
                depoisDaPrimeira = true;
                continue;
            }
            if (depoisDaPrimeira && (comando.rfind("RNFR ", 0) == 0 || comando.rfind("RNTO ", 0) == 0))
                renomeacoes.push_back(comando);
        }
        EXPECT_TRUE(depoisDaPrimeira);
        EXPECT_EQ(renomeacoes, caso.renomeacoes);
    }
}

struct CasoFalha {
    const char* nome;
    ComportamentoFTP comportamento;
    std::function<void(base::Configuracoes&, const ServidorFTPTeste&)> prepara;
    const wchar_t* arquivoDaFalha;       // the file the message names
    std::vector<const wchar_t*> motivo;  // pieces the message holds after its first line
    size_t completos;                    // files (in upload order) complete on the server afterwards
};

// Each failure stops the upload with one message naming the file and why; the files sent before it
// are complete under their names, nothing after it is sent (the date least of all), and the
// password appears nowhere.
TEST_F(EnvioFTP, FalhaParaOEnvioComMensagemEArquivosAnterioresCompletos) {
    const CasoFalha casos[] = {
        {"senha errada, repetida pelo servidor",
         {.repeteSenhaRecusada = true},
         [](base::Configuracoes&, const ServidorFTPTeste&) { SetEnvironmentVariableW(kVariavelSenha, L"errada7x9q"); },
         L"Alfa.exe",
         {L"o usuário ou a senha foram recusados", L"Resposta do servidor: 530 "},
         0},
        {"porta fechada",
         {},
         [](base::Configuracoes& c, const ServidorFTPTeste&) { c.iPortaFTP = PortaFechada(); },
         L"Alfa.exe",
         {L"Falha ao conectar ao servidor FTP 127.0.0.1", L"não foi possível conectar ao servidor"},
         0},
        {"pasta remota inexistente",
         {},
         [](base::Configuracoes& c, const ServidorFTPTeste&) { c.sPastaFTP = L"/nao-existe"; },
         L"Alfa.exe",
         {L"Falha ao abrir a pasta \"/nao-existe\" do servidor FTP", L"Resposta do servidor: 550 "},
         0},
        {"servidor recusa gravar depois de dois arquivos",
         {.recusaEnviosApos = 2},
         [](base::Configuracoes&, const ServidorFTPTeste&) {},
         L"Default.exe",
         {L"Falha ao gravar \"Default.exe.parcial\" no servidor FTP", L"552 Cota de armazenamento esgotada."},
         2},
        {"servidor guarda só parte do arquivo",
         {.truncaRecebidos = true},
         [](base::Configuracoes&, const ServidorFTPTeste&) {},
         L"Alfa.exe",
         {L"O servidor FTP guardou 307200 bytes de \"Alfa.exe.parcial\", mas foram enviados 614400."},
         0},
        {"arquivo local em uso",
         {},
         [this](base::Configuracoes&, const ServidorFTPTeste&) {
             bloqueio_.reset(
                 CreateFileW((Ftp() + L"beta.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
         },
         L"beta.exe",
         {L"beta.exe: "},
         1},
    };
    const std::vector<std::wstring> ordem{L"Alfa.exe", L"beta.exe", L"Default.exe", L"DataVersao.txt"};
    for (const CasoFalha& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.mensagens.clear();
        dialogos.exibidas.clear();
        for (const std::wstring& nome : Nomes(Ftp())) DeleteFileW((Ftp() + nome).c_str());
        ServidorFTPTeste servidor(caso.comportamento);
        base::Configuracoes configuracoes = Configuracoes(servidor);
        auto arquivos = CriaArquivosDeAtualizacao();
        caso.prepara(configuracoes, servidor);

        std::optional<std::wstring> erro = Envia(configuracoes);
        bloqueio_.reset();

        ASSERT_TRUE(erro);
        const std::wstring inicio = L"Falha ao fazer Upload do arquivo " + std::wstring(caso.arquivoDaFalha) + L"\r";
        EXPECT_EQ(erro->substr(0, inicio.size()), inicio) << os::ParaUtf8(*erro);
        for (const wchar_t* pedaco : caso.motivo)
            EXPECT_NE(erro->find(pedaco), std::wstring::npos) << os::ParaUtf8(*erro);
        EXPECT_EQ(dialogos.mensagens.size(), 1u);
        const std::wstring remota = servidor.Raiz() + L"atualizacoes\\";
        for (size_t i = 0; i < ordem.size(); ++i) {
            const std::wstring arquivo = remota + ordem[i];
            if (i < caso.completos)
                EXPECT_EQ(LeBytes(arquivo), arquivos[i].second) << os::ParaUtf8(ordem[i]);
            else
                EXPECT_EQ(GetFileAttributesW(arquivo.c_str()), INVALID_FILE_ATTRIBUTES) << os::ParaUtf8(ordem[i]);
        }
        EXPECT_EQ(Provisorios(remota), std::vector<std::wstring>{});
        for (const std::wstring& texto : TudoQueFoiMostrado()) {
            EXPECT_EQ(texto.find(servidor.Senha()), std::wstring::npos);
            EXPECT_EQ(texto.find(L"errada7x9q"), std::wstring::npos) << os::ParaUtf8(texto);
        }
    }
}

// Nothing to publish: the step says so and the release goes on, without connecting. No server to
// publish to: the step stops before connecting.
TEST_F(EnvioFTP, SemArquivosDeAtualizacaoSegueESemServidorPara) {
    ServidorFTPTeste servidor;
    base::Configuracoes configuracoes = Configuracoes(servidor);
    GravaBytes(Ftp() + L"config.txt", "x");
    GravaBytes(Ftp() + L"Empacotador.exe", "x");
    GravaBytes(Ftp() + L"notas.txt", "x");
    EXPECT_EQ(Envia(configuracoes), std::nullopt);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Não há arquivos de atualização para enviar em " + Ftp());
    EXPECT_EQ(status.PbPassos2.Max(), 3);
    EXPECT_EQ(status.PbPassos2.Position(), 0);
    EXPECT_TRUE(dialogos.mensagens.empty());
    // What lies there unsent is still named.
    EXPECT_EQ(dialogos.Textos(), std::vector<std::wstring>{L"Estes arquivos da pasta " + Ftp() +
                                                           L" não são arquivos de atualização e não foram enviados:"
                                                           L"\r\nnotas.txt"});
    EXPECT_TRUE(servidor.Comandos().empty());

    CriaArquivosDeAtualizacao();
    configuracoes.sServidorFTP.clear();
    const std::optional<std::wstring> erro = Envia(configuracoes);
    ASSERT_TRUE(erro);
    EXPECT_NE(erro->find(L"sServidorFTP"), std::wstring::npos);
    EXPECT_TRUE(servidor.Comandos().empty());
}

}  // namespace

TEST_F(EnvioFTP, SemAssinaturaConfirmadaNadaSobeAoServidor) {
    ServidorFTPTeste servidor;
    base::Configuracoes configuracoes = Configuracoes(servidor);
    CriaArquivosDeAtualizacao();
    const std::wstring remota = servidor.Raiz() + L"atualizacoes\\";
    GravaBytes(remota + L"Alfa.exe", "publicado antes");
    const std::wstring assinador = release / L"Assinador\\assinador.exe";
    CopiaDoPrograma(L"substituto_assinador.exe", assinador);
    configuracoes.sComandoAssinatura = L"\"" + assinador + L"\" sign /a \"%1\"";
    struct Caso {
        const char* nome;
        bool falha;
        std::wstring inicio;
    };
    for (const Caso& caso : {
             Caso{"the tool fails", true,
                  L"Falha ao assinar " + Ftp() + L"Alfa.exe: o programa de assinatura terminou com o código 1."},
             // The stand-in signs nothing: Windows' own check (WinVerifyTrust, also under Wine) finds no signature.
             Caso{"the tool leaves no signature", false,
                  L"A assinatura de " + Ftp() + L"Alfa.exe não foi confirmada pelo Windows: "},
         }) {
        SCOPED_TRACE(caso.nome);
        if (caso.falha)
            GravaBytes(release / L"Assinador\\Assinador.falha", "");
        else
            DeleteFileW((release / L"Assinador\\Assinador.falha").c_str());
        dialogos.mensagens.clear();
        const std::optional<std::wstring> erro = Envia(configuracoes);
        ASSERT_TRUE(erro);
        EXPECT_TRUE(erro->starts_with(caso.inicio)) << os::ParaUtf8(*erro);
        EXPECT_EQ(Gravacoes(servidor.Comandos()), std::vector<std::string>{});
        EXPECT_EQ(Nomes(remota), std::vector<std::wstring>{L"Alfa.exe"});
        EXPECT_EQ(LeBytes(remota + L"Alfa.exe"), "publicado antes");
    }
}
