// The update files of a release made with our archiver on real folders: one archive per package
// folder with its own script, Default.exe, the date file, and what stops the run.
#include <gtest/gtest.h>

#include <windows.h>

#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/DataLocal.h"
#include "os/ErroSistema.h"
#include "os/Sha256.h"
#include "os/Utf8.h"
#include "install/Manifesto.h"
#include "release/ArquivosFTP.h"
#include "tests/release/AmbientePublicacao.h"

namespace {

class ArquivosFTP : public AmbientePublicacao {
protected:
    std::vector<std::wstring> Cria() { return Executa(release::CriarArquivosFTP); }

    // The script's text: as the archiver keeps it (UTF-8) and as config.txt holds it (ANSI, CR LF).
    static std::wstring Roteiro(const std::wstring& path) {
        return L";O comentário abaixo contém comando de sequência SFX\r\n\r\n" + path +
               L"\r\nSilent=1\r\nOverwrite=1\r\nTitle=Instalação Orvana3\r\nText\r\n{\r\nInstalação Orvana3\r\n}\r\n";
    }
    static std::string RoteiroGuardado(const std::wstring& path) { return os::ParaUtf8(Roteiro(path)); }
};

}  // namespace

TEST_F(ArquivosFTP, UmArquivoPorPastaDefaultEDataDaVersao) {
    // An older Versao.txt of an earlier release stays no longer.
    CriaArquivo(release + L"Versao.txt", "versao antiga");
    EXPECT_TRUE(Cria().empty());

    // Seven folders, two skipped ("Firebird_Exe" with a capital E is not one of them): the bar
    // counts them all plus Default, and moves only for what it makes.
    EXPECT_EQ(status.PbPassos2.Max(), 8);
    EXPECT_EQ(status.PbPassos2.Position(), 6);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Criando Arquivo FTP Default...");

    std::vector<std::wstring> feitos;
    for (const std::wstring& nome : os::ArquivosDaPasta(ftp, L"*.exe"))
        if (nome != L"Empacotador.exe") feitos.push_back(nome);
    EXPECT_EQ(feitos, (std::vector<std::wstring>{L"BPL_ACME.exe", L"BPL_Beta.exe", L"Default.exe", L"Firebird_Exe.exe",
                                                 L"NFe.exe", L"SAT.exe"}));
    EXPECT_TRUE(os::ArquivosDaPasta(ftp, L"*.bat").empty());

    // The manifest of the set lists every archive made, with its size and SHA-256.
    std::vector<std::wstring> listados;
    for (const install::EntradaManifesto& entrada : install::LeManifesto(LeBytes(ftp + L"Manifesto.txt"))) {
        listados.push_back(entrada.sCaminho);
        EXPECT_EQ(entrada.iTamanho, LeBytes(ftp + entrada.sCaminho).size());
        EXPECT_EQ(entrada.resumo, os::Sha256DeArquivo(ftp + entrada.sCaminho));
    }
    EXPECT_EQ(listados, feitos);

    // A folder's archive holds its contents, with sub-folders, and extracts into its place.
    const auto nfe = ConteudoDoArquivo(ftp + L"NFe.exe");
    EXPECT_EQ(nfe, (std::map<std::wstring, std::string>{
                       {L"nfe.dll", std::string(3000, 'n')},
                       {L"Esquemas\\nfe.xsd", "<xsd/>"},
                       {L"<roteiro>", RoteiroGuardado(L"Path=.\\AtuaOrvAuto\\Arquivos\\NFe")}}));
    EXPECT_EQ(ConteudoDoArquivo(ftp + L"Firebird_Exe.exe").at(L"<roteiro>"),
              RoteiroGuardado(L"Path=.\\AtuaOrvAuto\\Arquivos\\Firebird_Exe"));

    // Default.exe: the programs and the version of this release.
    const auto padrao = ConteudoDoArquivo(ftp + L"Default.exe");
    EXPECT_EQ(padrao, (std::map<std::wstring, std::string>{{L"GDS32.DLL", "cliente do banco"},
                                                           {L"Instalador_Orvana.exe", "programa instalador"},
                                                           {L"ProgCenso.exe", "censo"},
                                                           {L"Versao.txt", "[Versao]\r\nSistema=3.1.7\r\n"},
                                                           {L"<roteiro>", RoteiroGuardado(L"Path=.\\AtuaOrvAuto")}}));
    EXPECT_EQ(LeBytes(ftp + L"config.txt"),
              ";O coment\xe1rio abaixo cont\xe9m comando de sequ\xeancia SFX\r\n\r\nPath=.\\AtuaOrvAuto\r\nSilent=1\r\n"
              "Overwrite=1\r\nTitle=Instala\xe7\xe3o Orvana3\r\nText\r\n{\r\nInstala\xe7\xe3o Orvana3\r\n}\r\n");

    // The date alone, with the system's separator.
    const std::wstring data = os::DataDeHoje();
    EXPECT_EQ(data.size(), 10u);
    SYSTEMTIME hoje;
    GetLocalTime(&hoje);
    EXPECT_EQ(data.substr(6), std::to_wstring(hoje.wYear));
    EXPECT_EQ(os::LeLinhas(ftp + L"DataVersao.txt"), std::vector<std::wstring>{data});
    EXPECT_EQ(LeBytes(ftp + L"DataVersao.txt").size(), 12u);
}

TEST_F(ArquivosFTP, PacoteSemPastasDaSoDefaultEData) {
    for (const std::wstring& sub : os::Subpastas(arquivos)) {
        for (const auto& [nome, bytes] : ArquivosAbaixo(arquivos + sub))
            os::ApagaArquivo(arquivos + sub + L"\\" + nome);
        RemoveDirectoryW((arquivos + sub + L"\\Esquemas").c_str());
        RemoveDirectoryW((arquivos + sub).c_str());
    }
    ASSERT_TRUE(os::Subpastas(arquivos).empty());
    EXPECT_TRUE(Cria().empty());
    EXPECT_EQ(status.PbPassos2.Max(), 1);
    EXPECT_EQ(status.PbPassos2.Position(), 1);
    EXPECT_TRUE(os::ArquivoExiste(ftp + L"Default.exe"));
    EXPECT_TRUE(os::ArquivoExiste(ftp + L"DataVersao.txt"));
}

TEST_F(ArquivosFTP, ArquivadorQueFalhaParaSemNovaData) {
    CriaArquivo(ftp + L"DataVersao.txt", "01/01/2020\r\n");
    CriaArquivo(ftp + L"Manifesto.txt", "do conjunto anterior");
    ArquivadorQueFalha(2);
    const auto mensagens = Cria();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(
        mensagens[0].starts_with(L"Falha ao criar o arquivo de atualização BPL_ACME.exe: o arquivador terminou "
                                 L"com o código 2."))
        << os::ParaUtf8(mensagens[0]);
    EXPECT_TRUE(os::ArquivoExiste(ftp + L"BPL_ACME.bat"));  // left to be run by hand, as the message says
    EXPECT_EQ(LeBytes(ftp + L"DataVersao.txt"), "01/01/2020\r\n");
    EXPECT_FALSE(os::ArquivoExiste(ftp + L"Manifesto.txt"));  // never sent beside archives it does not list
}

TEST_F(ArquivosFTP, EntradasRuinsParamAntesDeCriar) {
    // A package folder whose name would not stand on a command line.
    CriaArquivo(arquivos + L"Notas Fiscais&x\\a.txt", "a");
    auto mensagens = Cria();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].starts_with(L"A pasta " + arquivos + L"Notas Fiscais&x não pode dar nome"))
        << os::ParaUtf8(mensagens[0]);
    EXPECT_TRUE(os::ArquivosDaPasta(ftp, L"*.bat").empty());
    EXPECT_FALSE(os::ArquivoExiste(ftp + L"BPL_ACME.exe"));

    // Without the package's version file: the system's error, nothing made.
    os::ApagaArquivo(arquivos + L"Versão.txt");
    EXPECT_THROW(release::CriarArquivosFTP(configuracoes, status), os::EOSError);
    EXPECT_FALSE(os::ArquivoExiste(ftp + L"BPL_ACME.exe"));
}

TEST_F(ArquivosFTP, DataComOSeparadorDoSistema) {
    wchar_t original[8] = L"";
    ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, original, 8), 0);
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, L"."));
    const std::wstring data = os::DataDeHoje();
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, original);
    SYSTEMTIME hoje;
    GetLocalTime(&hoje);
    wchar_t esperado[16];
    swprintf(esperado, 16, L"%02u.%02u.%04u", static_cast<unsigned>(hoje.wDay), static_cast<unsigned>(hoje.wMonth),
             static_cast<unsigned>(hoje.wYear));
    EXPECT_EQ(data, esperado);
}
