// Compiling with the stand-in compiler at its real place on the test's drive X:.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "base/Texto.h"
#include "install/BplsEspecificas.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Utf8.h"
#include "release/Compilacao.h"
#include "release/ProjetosCompilacao.h"
#include "tests/comum/PastaTeste.h"
#include "tests/release/AmbienteCompilacao.h"

using namespace release;

namespace {

// Processes of this program name still running.
int ProcessosChamados(const std::wstring& programa) {
    // Counts by comparing each process's executable name through os::MesmoNome; zero when none
    // matches, which is what the compilation tests expect after every run.
    int quantos = 0;
    // One snapshot of all processes, so a process started after this call is not counted.
    os::HandleKernel foto(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entrada{};
    // The Win32 process walk needs dwSize set before Process32FirstW, or the first call fails and
    // the loop counts nothing.
    entrada.dwSize = sizeof(entrada);
    for (BOOL ha = Process32FirstW(foto.get(), &entrada); ha; ha = Process32NextW(foto.get(), &entrada))
        if (os::MesmoNome(entrada.szExeFile, programa)) ++quantos;
    return quantos;
}

// An empty trecho is found in any text, since find of an empty string returns 0.
bool Contem(const std::wstring& texto, const std::wstring& trecho) { return texto.find(trecho) != std::wstring::npos; }

class Compilacao : public EstacaoCompilacao {
protected:
    Compilacao() { CopiaDoPrograma(L"substituto_dcc32.exe", Compilador()); }
    ~Compilacao() override {
        // A file left by a failed test would be read by the next one.
        const ArquivosDaCompilacao arquivos = ArquivosDaCompilacaoDoPrograma();
        // DeleteFileW on a file that is not there just fails, so every test can clean all three.
        for (const std::wstring& arquivo : {arquivos.sBatch, arquivos.sSaida, arquivos.sFalha})
            DeleteFileW(arquivo.c_str());
    }
};

TEST_F(Compilacao, SoCompilouQuemTerminouBemSemErroNaSaida) {
    // The project folder has a blank: the batch quotes it.
    const std::wstring pasta = configuracoes.sPastaFontes + L"Orvana3\\Pasta Com Espaco\\";
    const std::wstring projeto = pasta + L"Pacote.dpk";
    // limiteMs defaults to 30000; only the "trava" case lowers it, and its expected text names
    // that same 3000 ms.
    struct Caso {
        std::string conteudo;
        std::wstring versao = L"D7";
        bool compilou;
        std::wstring trecho;  // in the failure text
        int limiteMs = 30000;
    };
    // As the expectations show, success needs a clean exit and no "Error:" or "Fatal:" text in the
    // output: such text inside a warning still fails, a lowercase one does not, and an exit code
    // of 3 or an empty output fail on their own.
    const Caso casos[] = {
        {"compila", L"D7", true, L""},
        {"erro-minusculo", L"D7", true, L""},
        {"erro", L"D7", false, L"Unit1.pas(12) Error: Undeclared identifier"},
        {"fatal", L"D7", false, L"Fatal: File not found"},
        {"erro-no-aviso", L"D7", false, L"Warning: Text 'Error:'"},
        {"stderr", L"D7", false, L"Fatal: Could not create output file"},
        {"sai=3", L"D7", false, L"O compilador terminou com o código 3."},
        {"mudo", L"D7", false, L"O compilador não escreveu nada na saída."},
        {"compila", L"XE", false,
         L"O compilador não foi encontrado: " + configuracoes.sPastaCompiladores + L"Dcc32_XE\\dcc32.exe"},
        {"trava", L"D7", false, L"O compilador não terminou em 3000 ms e foi encerrado.", 3000},
    };
    const ArquivosDaCompilacao arquivos = ArquivosDaCompilacaoDoPrograma();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conteudo + " " + os::ParaUtf8(caso.versao));
        CriaArquivo(projeto, caso.conteudo + "\r\n");
        // Removed first so the check at the end sees only a package built by this case.
        DeleteFileW((pasta + L"Pacote.bpl").c_str());
        // The count before the call lets the check below demand exactly one new call.
        const size_t antes = Chamadas(Compilador()).size();

        // An empty result means it compiled; any other text is the failure report.
        const std::wstring resultado = Compilar(configuracoes, projeto, caso.versao, caso.limiteMs);

        EXPECT_EQ(resultado.empty(), caso.compilou) << os::ParaUtf8(resultado);
        if (!caso.compilou) {
            // rfind with position 0 is a prefix test: the report opens with the project line and a
            // blank line.
            EXPECT_EQ(resultado.rfind(L"Arquivo --> " + projeto + L"\r\n\r\n", 0), 0u) << os::ParaUtf8(resultado);
            EXPECT_TRUE(Contem(resultado, caso.trecho)) << os::ParaUtf8(resultado);
        }
        // Even after a timeout the batch and output files are gone and no dcc32.exe is left
        // running.
        EXPECT_FALSE(os::ArquivoExiste(arquivos.sBatch));
        EXPECT_FALSE(os::ArquivoExiste(arquivos.sSaida));
        EXPECT_EQ(ProcessosChamados(L"dcc32.exe"), 0) << "o compilador ficou rodando";
        // The XE compiler is absent, so no call is recorded for that case.
        if (caso.versao != L"D7") continue;
        // It ran once, in the project's folder, as "dcc32.exe -B -A <project>".
        const std::vector<std::wstring> chamadas = Chamadas(Compilador());
        ASSERT_EQ(chamadas.size(), antes + 1);
        // cmd leaves the blanks where the redirections stood.
        EXPECT_EQ(base::Apara(chamadas.back()), L"\"" + Compilador() + L"\" -B -A \"" + projeto + L"\"");
        if (caso.compilou) {
            EXPECT_TRUE(os::ArquivoExiste(pasta + L"Pacote.bpl"));
        }
    }
}

// Four lines: code page, drive, cd into the project's folder, and the quoted compiler call sending
// stdout and stderr to the output file.
TEST(LinhasDoBatch, QuatroLinhasComCaminhosEntreAspas) {
    base::Configuracoes configuracoes;
    configuracoes.sPastaCompiladores = L"D:\\Delphi 7\\";
    EXPECT_EQ(LinhasDoBatch(configuracoes, L"X:\\Fontes\\Orvana3\\ECF\\Cupom.dpr", L"D7", L"C:\\A B\\Inst.out"),
              (std::vector<std::wstring>{
                  L"@chcp 1252 >nul", L"@X:", L"@cd \"X:\\Fontes\\Orvana3\\ECF\\\"",
                  L"@\"D:\\Delphi 7\\Dcc32_D7\\dcc32.exe\" -B -A \"X:\\Fontes\\Orvana3\\ECF\\Cupom.dpr\" > "
                  L"\"C:\\A B\\Inst.out\" 2>&1"}));
    // Every % of the paths doubled, so cmd reads them back as they are.
    configuracoes.sPastaCompiladores = L"D:\\100%\\";
    // Each % in any path is doubled, so "%PATH%" reaches cmd as a literal and is not expanded.
    EXPECT_EQ(LinhasDoBatch(configuracoes, L"X:\\%PATH%\\C.dpr", L"D7", L"C:\\%x\\I.out"),
              (std::vector<std::wstring>{L"@chcp 1252 >nul", L"@X:", L"@cd \"X:\\%%PATH%%\\\"",
                                         L"@\"D:\\100%%\\Dcc32_D7\\dcc32.exe\" -B -A \"X:\\%%PATH%%\\C.dpr\" > "
                                         L"\"C:\\%%x\\I.out\" 2>&1"}));
}

// The batch is read in code page 1252 after its first line: an accented source folder is written
// in it; a character 1252 cannot hold stops the compilation with a message that names it, before
// anything runs. (Wine's cmd, in the compilation's hidden console, read the lines after "chcp 1252"
// in code page 437 all the same: an accented folder cannot be compiled through it, the bytes are
// what can be checked here.)
TEST(LinhasDoBatch, GravadoNaPaginaQueOCmdLe) {
    PastaTeste pasta;
    const std::wstring batch = pasta / L"Compila.bat";
    // Written in kPaginaDoBatch, one byte per accented letter, with CRLF line ends.
    os::GravaBatchNaPagina(batch, {L"@chcp 1252 >nul", L"@cd \"D:\\Códigos\\Ação\\\""}, kPaginaDoBatch);
    EXPECT_EQ(LeBytes(batch),
              "@chcp 1252 >nul\r\n@cd \"D:\\C\xF3"
              "digos\\A\xE7\xE3o\\\"\r\n");
}

TEST_F(Compilacao, PastaComCaractereForaDaPaginaDoBatchParaSemRodar) {
    // A folder name the batch's code page cannot hold: Compilar throws before writing the batch or
    // starting anything.
    const std::wstring projeto = configuracoes.sPastaFontes + L"Łódź\\Pacote.dpk";
    CriaArquivo(projeto, "compila\r\n");
    try {
        Compilar(configuracoes, projeto, L"D7", 30000);
        ADD_FAILURE() << "compilou";
    } catch (const os::Exception& erro) {
        // The message quotes the whole batch line that could not be represented.
        EXPECT_TRUE(Contem(erro.Mensagem(), L"\"@cd \"" + configuracoes.sPastaFontes + L"Łódź\\\"\""))
            << os::ParaUtf8(erro.Mensagem());
        EXPECT_TRUE(Contem(erro.Mensagem(), L"não representa")) << os::ParaUtf8(erro.Mensagem());
    }
    EXPECT_FALSE(os::ArquivoExiste(ArquivosDaCompilacaoDoPrograma().sBatch));
    EXPECT_TRUE(Chamadas(Compilador()).empty());
}

// ComandoDoBatch must quote a path with blanks and return the batch's own exit code, 7 here.
TEST_F(Compilacao, ComandoDoBatchAceitaBrancosEDevolveOCodigo) {
    const std::wstring batch = configuracoes.sPastaFontes + L"Pasta Com Espaco\\Sai Com Sete.bat";
    CriaArquivo(batch, "@exit /b 7\r\n");
    os::FimExecucao fim = ExecutaComTempo(ComandoDoBatch(batch), SW_HIDE, 30000);
    EXPECT_EQ(fim.como, os::FimExecucao::Como::Terminou);
    EXPECT_EQ(fim.iCodigo, 7);
    // A program that does not exist is reported as NaoIniciou, not as a nonzero exit.
    EXPECT_EQ(ExecutaComTempo(L"\"X:\\nao existe.exe\"", SW_HIDE, 30000).como, os::FimExecucao::Como::NaoIniciou);
}

class CompilacaoCompleta : public Compilacao {
protected:
    // The 36 projects at their places, each compiling, but the one at `falha` (from 0) with this
    // content; the output of an earlier release beside them.
    void PreparaProjetos(int falha, const std::string& conteudo) {
        // Project i gets the failing content only when i equals falha; -1 makes all 36 compile.
        for (size_t i = 0; i < ProjetosCompilacao.size(); ++i)
            CriaArquivo(Projeto(i), static_cast<int>(i) == falha ? conteudo : "compila");
        // Files of an earlier release, some removed by the compilation and some kept, as
        // ConfereLimpeza lists.
        const std::wstring c = configuracoes.sPastaCompilado;
        for (const wchar_t* arquivo :
             {L"Cupom.exe", L"CupomDFW.exe", L"OrvAgent.exe", L"OrvMessage.exe", L"OrvBackup.exe", L"Outro.exe",
              L"DCP\\SPED\\a.dcu", L"DCP\\FCONT\\b.dcp", L"DCP\\SPEDReInf\\c.dcu", L"DCP\\SPEDEFD\\d.dcu",
              L"DCP\\Geral.dcp", L"BPLEspecifica\\Atacadao_Central\\DCP\\x.dcu",
              L"BPLEspecifica\\Atacadao_Central\\Orv3Main.bpl", L"BPLEspecifica\\Atacadao_Central\\orv3Financeiro.bpl",
              L"BPLEspecifica\\Atacadao_Central\\Outro.bpl", L"BPLEspecifica\\Atacadao_Central\\ArqCam.ini"})
            CriaArquivo(c + arquivo);
        // A hidden file must still be removed by the cleanup.
        ASSERT_TRUE(SetFileAttributesW((c + L"DCP\\SPED\\a.dcu").c_str(), FILE_ATTRIBUTE_HIDDEN));
    }
    std::wstring Projeto(size_t i) const {
        // The project path is field 2 of the ';'-separated entry, as PegaCampo numbers fields,
        // appended to the sources folder.
        return configuracoes.sPastaFontes + install::PegaCampo(std::wstring(ProjetosCompilacao[i]), L';', 2);
    }
    void ConfereLimpeza() const {
        const std::wstring c = configuracoes.sPastaCompilado;
        // The files the compilation deletes whether it succeeds or fails.
        for (const wchar_t* apagado :
             {L"Cupom.exe", L"CupomDFW.exe", L"OrvAgent.exe", L"DCP\\SPED\\a.dcu", L"DCP\\FCONT\\b.dcp",
              L"DCP\\SPEDReInf\\c.dcu", L"DCP\\SPEDEFD\\d.dcu", L"BPLEspecifica\\Atacadao_Central\\DCP\\x.dcu",
              L"BPLEspecifica\\Atacadao_Central\\Orv3Main.bpl", L"BPLEspecifica\\Atacadao_Central\\orv3Financeiro.bpl"})
            EXPECT_FALSE(os::ArquivoExiste(c + apagado)) << os::ParaUtf8(apagado);
        // The message and backup programs have no project in the release: they stay for the refresh.
        for (const wchar_t* mantido :
             {L"Outro.exe", L"OrvMessage.exe", L"OrvBackup.exe", L"DCP\\Geral.dcp",
              L"BPLEspecifica\\Atacadao_Central\\Outro.bpl", L"BPLEspecifica\\Atacadao_Central\\ArqCam.ini"})
            EXPECT_TRUE(os::ArquivoExiste(c + mantido)) << os::ParaUtf8(mantido);
    }
};

TEST_F(CompilacaoCompleta, Os36EmOrdem) {
    PreparaProjetos(-1, "");
    // All projects compile, so no exception is expected.
    CompilarArquivos(configuracoes, status, 30000);

    ConfereLimpeza();
    const std::vector<std::wstring> chamadas = Chamadas(Compilador());
    ASSERT_EQ(chamadas.size(), 36u);
    // Calls come in table order: call i names project i.
    for (size_t i = 0; i < chamadas.size(); ++i) EXPECT_TRUE(Contem(chamadas[i], L"\"" + Projeto(i) + L"\""));
    EXPECT_TRUE(os::ArquivoExiste(configuracoes.sPastaFontes + L"Orvana3\\Orv3Main\\Orv3Main\\Sistema.exe"));
    // Max is 37 for 36 projects and Position ends on it.
    EXPECT_EQ(status.PbPassos2.Max(), 37);
    EXPECT_EQ(status.PbPassos2.Position(), 37);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Compilando Orvana3\\Orv3Main\\Orv3Main\\Sistema.dpr...");
    EXPECT_FALSE(os::ArquivoExiste(ArquivosDaCompilacaoDoPrograma().sFalha));
}

TEST_F(CompilacaoCompleta, OQuintoFalhaEParaTudo) {
    PreparaProjetos(4, "erro");
    AberturaRegistrada abertura(L".txt");
    status.TrayIcon.SetActive(true);
    const std::wstring nome = L"Norvik\\bplEspecifica\\Atacadao_Central\\Orv3Main.dpk";
    ASSERT_EQ(Projeto(4), configuracoes.sPastaFontes + nome);

    // The failure of project index 4 stops the run with EAbort, so only five calls are made.
    EXPECT_THROW(CompilarArquivos(configuracoes, status, 30000), os::EAbort);

    ConfereLimpeza();
    EXPECT_EQ(Chamadas(Compilador()).size(), 5u);
    EXPECT_FALSE(os::ArquivoExiste(configuracoes.sPastaFontes + L"Orvana3\\Orv3Main\\Orv3Main\\Sistema.exe"));
    const auto& balao = status.TrayIcon.UltimoBalao();
    ASSERT_TRUE(balao);
    // The balloon names the package relative to the sources folder, is an error balloon and lasts
    // 30000 ms.
    EXPECT_EQ(*balao, (ui::Balao{L"Compilação de BPL", L"Falha ao compilar a bpl " + nome + L"\r\n\r\n ",
                                 ui::TipoBalao::Erro, 30000}));
    // Position 6 after five compilations started, matching 37 after all 36: always one more than
    // the projects started.
    EXPECT_EQ(status.PbPassos2.Position(), 6);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Compilando " + nome + L"...");

    const std::wstring falha = ArquivosDaCompilacaoDoPrograma().sFalha;
    const std::vector<std::wstring> linhas = LinhasDe(falha);
    ASSERT_GE(linhas.size(), 3u);
    // The failure file opens with the project line and a blank line, carries the compiler's output
    // and ends with the exit-code line.
    EXPECT_EQ(linhas[0], L"Arquivo --> " + Projeto(4));
    EXPECT_EQ(linhas[1], L"");
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), L"Unit1.pas(12) Error: Undeclared identifier: 'Cliente'"),
              linhas.end());
    EXPECT_EQ(linhas.back(), L"O compilador terminou com o código 1.");
    // The failure file is opened through the handler registered for .txt, once.
    EXPECT_EQ(abertura.Abertos(), std::vector<std::wstring>{falha});
    status.TrayIcon.SetActive(false);
}

TEST(ApagaArquivosMascara, PastaAusenteNaoEhErroEPastasFicam) {
    PastaTeste pasta;
    // A missing folder is not an error.
    EXPECT_NO_THROW(ApagaArquivosMascara(pasta / L"nao existe", L"*.*"));
    CreateDirectoryW((pasta / L"orv3Pasta.bpl").c_str(), nullptr);
    GravaBytes(pasta / L"orv3Main.bpl", "x");
    GravaBytes(pasta / L"Main.bpl", "x");
    // The folder is passed without its trailing separator, and a directory matching the mask stays
    // while only matching files go.
    ApagaArquivosMascara(pasta.Caminho().substr(0, pasta.Caminho().size() - 1), L"orv3*.bpl");
    EXPECT_FALSE(os::ArquivoExiste(pasta / L"orv3Main.bpl"));
    EXPECT_TRUE(os::ArquivoExiste(pasta / L"Main.bpl"));
    EXPECT_TRUE(os::PastaExiste(pasta / L"orv3Pasta.bpl"));
}

}  // namespace
