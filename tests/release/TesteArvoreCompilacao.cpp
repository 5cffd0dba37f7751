// The project list and the compile output tree on the test's drive X: and build share.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/CodigosSaida.h"
#include "app/Programa.h"
#include "install/ArqCam.h"
#include "app/CodigosSaida.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Seguranca.h"
#include "os/Utf8.h"
#include "release/Compilacao.h"
#include "tests/comum/PastaTeste.h"
#include "tests/release/AmbienteCompilacao.h"

using namespace release;

namespace {

using Arvore = EstacaoCompilacao;

// Copies the ArqCam template into a vector, the form CriarArvoreCompilacao takes it in; each test
// that builds the tree passes this same template.
std::vector<std::wstring> Modelo() { return {install::kModeloArqCam.begin(), install::kModeloArqCam.end()}; }

// Sets an attribute and then reads it back, so a test that relies on a hidden or system entry
// fails here instead of passing for the wrong reason. An ASSERT inside a void helper returns only
// from the helper, so the calling test records the failure and keeps running.
void Marca(const std::wstring& caminho, DWORD atributo) {
    ASSERT_TRUE(SetFileAttributesW(caminho.c_str(), atributo));
    ASSERT_TRUE(GetFileAttributesW(caminho.c_str()) & atributo) << "o Wine não guardou o atributo";
}

// The list is built depth first: files of a folder come before its sub-folders, and names sort
// without regard to case ("a" before "B", "Alfa" before "Norvik" before "zeta"). Only .dpr files
// count. Hidden or system files, hidden folders and the release folder are left out, and the
// release folder is matched whatever its letter case on disk.
TEST_F(Arvore, ProjetosEmProfundidadeSemOcultosNemAPastaDaRelease) {
    const std::wstring s = configuracoes.PastaSatelites();
    for (const wchar_t* arquivo :
         {L"B.dpr", L"a.dpr", L"Oculto.dpr", L"DoSistema.dpr", L"Nota.txt", L"Projeto.dproj", L"zeta\\Z.dpr",
          L"Alfa\\Alfa.dpr", L"Alfa\\sub\\Sub.dpr", L"Escondida\\E.dpr", L"Norvik\\Outro\\O.dpr",
          // The release folder as the disk spells it, in other letter case than the setting.
          L"Norvik\\INSTALADOR ORVANA\\Compilador.dpr", L"Norvik\\INSTALADOR ORVANA\\SFX\\S.dpr"})
        CriaArquivo(s + arquivo);
    Marca(s + L"Oculto.dpr", FILE_ATTRIBUTE_HIDDEN);
    Marca(s + L"DoSistema.dpr", FILE_ATTRIBUTE_SYSTEM);
    Marca(s + L"Escondida", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    // The old file is longer than the new one, so the byte comparison below also proves the file
    // is truncated when it is rewritten, not overwritten in place.
    GravaBytes(s + L"Compilador-Arquivos.ini",
               "uma lista antiga, mais longa que a nova................................\r\n");

    // At the root the list is replaced, so the entry already in it is gone from the result.
    std::vector<std::wstring> lista{L"o que havia antes"};
    CriarCompiladorSatelites(configuracoes, s, lista);

    EXPECT_EQ(lista,
              (std::vector<std::wstring>{s + L"a.dpr", s + L"B.dpr", s + L"Alfa\\Alfa.dpr", s + L"Alfa\\sub\\Sub.dpr",
                                         s + L"Norvik\\Outro\\O.dpr", s + L"zeta\\Z.dpr"}));
    // The file names each project under X:\Fontes\Satelites, while the returned list keeps the
    // folder as passed in s.
    EXPECT_EQ(
        LeBytes(s + L"Compilador-Arquivos.ini"),
        "X:\\Fontes\\Satelites\\a.dpr\r\nX:\\Fontes\\Satelites\\B.dpr\r\nX:\\Fontes\\Satelites\\Alfa\\Alfa.dpr\r\n"
        "X:\\Fontes\\Satelites\\Alfa\\sub\\Sub.dpr\r\nX:\\Fontes\\Satelites\\Norvik\\Outro\\O.dpr\r\n"
        "X:\\Fontes\\Satelites\\zeta\\Z.dpr\r\n");

    // Below the root the list grows and no file is written.
    DeleteFileW((s + L"Compilador-Arquivos.ini").c_str());
    // Called on a sub-folder, the call appends to the list it gets: the 6 entries plus Alfa.dpr
    // and Sub.dpr give 8.
    CriarCompiladorSatelites(configuracoes, s + L"Alfa\\", lista);
    EXPECT_EQ(lista.size(), 8u);
    EXPECT_FALSE(os::ArquivoExiste(s + L"Compilador-Arquivos.ini"));
}

// Output folder names drop spaces ("Orv SMS" becomes OrvSMS, "Papelaria_ Escolar" becomes
// Papelaria_Escolar). The hidden source folder gets nothing. Travada is blocked by a file, yet it
// still appears in the exclusion list.
TEST_F(Arvore, PastasDeSaidaListaDeExclusaoEArqCamSoOndeNaoHa) {
    const std::wstring s = configuracoes.PastaSatelites(), b = configuracoes.PastaFontesBplEspecifica(),
                       c = configuracoes.sPastaCompilado;
    for (const wchar_t* pasta : {L"Orv SMS\\", L"Backup\\", L"Oculta\\", L"Travada\\"})
        CriaArquivo(s + pasta + L"x.pas");
    Marca(s + L"Oculta", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    for (const wchar_t* pasta : {L"Papelaria_ Escolar\\", L"Atacadao_Central\\"}) CriaArquivo(b + pasta + L"x.dpk");
    // A file where an output folder belongs: that folder cannot be made.
    CriaArquivo(c + L"Satelites\\Travada", "arquivo");
    // This customer already has an ArqCam.ini. The last check proves it is kept byte for byte and
    // not rebuilt from the template.
    CriaArquivo(c + L"BPLEspecifica\\Atacadao_Central\\ArqCam.ini", "antigo\r\n");
    ColetaMensagens(4);

    CriarArvoreCompilacao(configuracoes, status, Modelo());

    // The folder that cannot be made is reported, and the run still ends normally: every other
    // folder checked below exists.
    EXPECT_EQ(mensagens, (std::vector<std::wstring>{L"Falha ao criar diretório:\rC:\\Compilado\\Satelites\\Travada\\",
                                                    L"Procedimento Encerrado."}));
    for (const wchar_t* pasta :
         {L"DCP\\SPED", L"DCP\\SPEDEFD", L"DCP\\FCONT", L"DCP\\SPEDReInf", L"Satelites\\OrvSMS\\DCP",
          L"Satelites\\Backup\\DCP", L"BPLEspecifica\\Papelaria_Escolar\\DCP", L"BPLEspecifica\\Atacadao_Central\\DCP"})
        EXPECT_TRUE(os::PastaExiste(c + pasta)) << os::ParaUtf8(pasta);
    EXPECT_FALSE(os::PastaExiste(c + L"Satelites\\Oculta"));
    // Each satellite also gets a folder under Clientes on the build server's share.
    EXPECT_TRUE(os::PastaExiste(L"\\\\srv-compilacao\\compilado\\Clientes\\OrvSMS"));
    EXPECT_TRUE(os::PastaExiste(L"\\\\srv-compilacao\\compilado\\Clientes\\Backup"));

    // The programs' mask spells the root in lower case, the DCP mask as the setting does.
    EXPECT_EQ(LeBytes(s + L"Compilador-Excluir.ini"),
              "C:\\compilado\\Satelites\\Backup\\*.exe\r\nC:\\Compilado\\Satelites\\Backup\\DCP\\*.*\r\n"
              "C:\\compilado\\Satelites\\OrvSMS\\*.exe\r\nC:\\Compilado\\Satelites\\OrvSMS\\DCP\\*.*\r\n"
              "C:\\compilado\\Satelites\\Travada\\*.exe\r\nC:\\Compilado\\Satelites\\Travada\\DCP\\*.*\r\n");

    auto esperado = [](const std::wstring& nome) {
        std::vector<std::wstring> linhas(install::kModeloArqCam.begin(), install::kModeloArqCam.end());
        const std::wstring banco = L"srv-compilacao/3052:h:\\databases\\" + nome + L"\\";
        linhas[0] = banco + L"dadosadm.fdb";
        linhas[4] = banco + L"dadosNPV.fdb";
        linhas[10] = banco + L"CEP.fdb";
        return linhas;
    };
    EXPECT_EQ(LinhasDe(c + L"Satelites\\OrvSMS\\ArqCam.ini"), esperado(L"OrvSMS"));
    EXPECT_EQ(LinhasDe(c + L"Satelites\\Backup\\ArqCam.ini"), esperado(L"Backup"));
    EXPECT_EQ(LinhasDe(c + L"BPLEspecifica\\Papelaria_Escolar\\ArqCam.ini"), esperado(L"Papelaria_Escolar"));
    EXPECT_EQ(LeBytes(c + L"BPLEspecifica\\Atacadao_Central\\ArqCam.ini"), "antigo\r\n");
}

// With no build server set, the run throws EAbort with a message naming the setting. The output
// root is never created, so this check runs before any folder is made.
TEST_F(Arvore, SemServidorDeCompilacaoNadaEhCriado) {
    configuracoes.sServidorCompilacao.clear();
    CriaArquivo(configuracoes.PastaSatelites() + L"Backup\\x.pas");
    ColetaMensagens(1);
    EXPECT_THROW(CriarArvoreCompilacao(configuracoes, status, Modelo()), os::EAbort);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_NE(mensagens[0].find(L"sServidorCompilacao"), std::wstring::npos);
    EXPECT_FALSE(os::PastaExiste(configuracoes.sPastaCompilado));
}

}  // namespace

namespace {

// The run mode as the entry point runs it, with the settings of this run: their defaults name no
// build server, so the list of projects is written and the output tree refused.
TEST_F(Arvore, ModoCriarArvoreCompilacaoEUmaFerramentaPorVez) {
    // The list of projects is the file this mode writes first. Its absence in each blocked case
    // shows that the lock is checked before any work is done.
    const std::wstring lista = configuracoes.PastaSatelites() + L"Compilador-Arquivos.ini";
    CriaArquivo(configuracoes.PastaSatelites() + L"Backup\\Backup.dpr");
    app::FormulariosDoModo formularios(app::ModoExecucao::CriarArvoreCompilacao);
    {
        // Another run of the tools on this workstation.
        os::HandleKernel outra(CreateMutexW(nullptr, FALSE, app::kExclusaoFerramentas));
        ASSERT_TRUE(outra);
        // While the lock is held, the mode returns kSaidaEmUso and shows a single dialog saying
        // the tools are busy.
        EXPECT_EQ(app::ExecutaModo(app::ModoExecucao::CriarArvoreCompilacao, formularios), app::kSaidaEmUso);
        ASSERT_EQ(dialogos.Textos().size(), 1u);
        EXPECT_NE(dialogos.Textos()[0].find(L"já está compilando"), std::wstring::npos);
        EXPECT_FALSE(os::ArquivoExiste(lista));
    }
    {
        // Another run of the tools, of an elevated process: its lock is as this run makes it.
        os::DescritorSeguranca somenteAdministradores = os::ObjetoSomenteAdministradores();
        // A lock that only administrators may open is still recognised as a busy run, not as a
        // failure.
        os::HandleKernel outra(CreateMutexW(somenteAdministradores.Atributos(), FALSE, app::kExclusaoFerramentas));
        ASSERT_TRUE(outra);
        EXPECT_EQ(app::ExecutaModo(app::ModoExecucao::CriarArvoreCompilacao, formularios), app::kSaidaEmUso);
        ASSERT_EQ(dialogos.Textos().size(), 2u);
        EXPECT_NE(dialogos.Textos()[1].find(L"já está compilando"), std::wstring::npos);
    }
    {
        // A lock someone made first that lets nobody open it: told apart from a run that is busy.
        os::DescritorSeguranca ninguem(L"D:P");
        os::HandleKernel alheio(CreateMutexW(ninguem.Atributos(), FALSE, app::kExclusaoFerramentas));
        ASSERT_TRUE(alheio);
        EXPECT_EQ(app::ExecutaModo(app::ModoExecucao::CriarArvoreCompilacao, formularios), app::kSaidaFalha);
        // The dialogs accumulate across the three blocks, which is why the expected count grows 1,
        // 2, 3.
        ASSERT_EQ(dialogos.Textos().size(), 3u);
        EXPECT_NE(dialogos.Textos()[2].find(L"o acesso ao bloqueio"), std::wstring::npos);
        EXPECT_EQ(dialogos.Textos()[2].find(L"já está compilando"), std::wstring::npos);
        EXPECT_FALSE(os::ArquivoExiste(lista));
    }
    ColetaMensagens(1);
    // With every handle closed, the run gets past the lock and writes the list. It then aborts,
    // because the default settings name no build server.
    EXPECT_THROW(app::ExecutaModo(app::ModoExecucao::CriarArvoreCompilacao, formularios), os::EAbort);
    EXPECT_EQ(LeBytes(lista), "X:\\Fontes\\Satelites\\Backup\\Backup.dpr\r\n");
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_NE(mensagens[0].find(L"sServidorCompilacao"), std::wstring::npos);
}

}  // namespace
