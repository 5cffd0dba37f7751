// Programs started and awaited for real, through a stand-in that reports its working folder and
// ends with the exit code it is given; the end of the own process.
#include <windows.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <vector>

#include "install/Execucao.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "tests/comum/ProgramaEmExecucao.h"
#include "tests/install/AmbienteRotinas.h"

namespace {

class Processos : public ::testing::Test {
protected:
    Processos() { SetEnvironmentVariableW(L"ORVANA_REGISTRO", registro.c_str()); }
    ~Processos() override { SetEnvironmentVariableW(L"ORVANA_REGISTRO", nullptr); }

    struct Registro {
        DWORD pid = 0;
        std::string pasta;  // UTF-8, with a final backslash
        std::string linha;
    };
    Registro Le() const {
        std::istringstream texto(LeBytes(registro));
        Registro lido;
        texto >> lido.pid;
        texto.ignore();
        std::getline(texto, lido.pasta);
        std::getline(texto, lido.linha);
        if (!lido.pasta.empty() && lido.pasta.back() != '\\') lido.pasta += '\\';
        return lido;
    }
    // True when the process with this id has ended (or is gone).
    static bool Terminou(DWORD pid) {
        os::HandleKernel processo(OpenProcess(SYNCHRONIZE, FALSE, pid));
        return !processo || WaitForSingleObject(processo.get(), 0) == WAIT_OBJECT_0;
    }
    static void Mata(DWORD pid) {
        os::HandleKernel processo(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
        if (processo && TerminateProcess(processo.get(), 1)) WaitForSingleObject(processo.get(), 10000);
    }

    PastaTeste pasta;
    const std::wstring registro = pasta / L"registro.txt";
    const std::wstring substituto = os::PastaDoPrograma() + L"substituto_processo.exe";
};

TEST_F(Processos, CodigoDeSaidaEPastaDeTrabalho) {
    // Without a folder: the command line's text up to its last backslash, the program's own folder.
    EXPECT_EQ(install::ExecutaEAguarda(substituto + L" sai=7", SW_HIDE, L""), 7);
    EXPECT_EQ(Le().pasta, os::ParaUtf8(os::PastaDoPrograma()));
    EXPECT_EQ(Le().linha, os::ParaUtf8(substituto + L" sai=7"));

    EXPECT_EQ(install::ExecutaEAguarda(substituto + L" sai=0", SW_HIDE, pasta.Caminho()), 0);
    EXPECT_EQ(Le().pasta, os::ParaUtf8(pasta.Caminho()));

    // "regsvr32.exe C:\Orvana\midas.dll" gives "regsvr32.exe C:\Orvana\", no folder: it runs in ours.
    EXPECT_EQ(install::ExecutaEAguarda(substituto + L" sai=3 " + pasta.Caminho() + L"Orvana\\midas.dll", SW_HIDE, L"  "), 3);
    EXPECT_EQ(Le().pasta, os::ParaUtf8(os::PastaAtual()));
}

// A program that never ran did not succeed: no caller may read 0 there.
TEST_F(Processos, ProgramaQueNaoIniciaNaoDevolveZero) {
    EXPECT_EQ(install::ExecutaEAguarda(pasta / L"nao_existe.exe", SW_HIDE, L""), install::kNaoIniciado);
    EXPECT_EQ(install::ExecutaComLimite(pasta / L"nao_existe.exe", SW_HIDE, 1000, true), install::kNaoIniciado);
    EXPECT_NE(install::kNaoIniciado, 0);
}

// A program of the package that fails: the wizard logs it and goes on; an unattended run stops,
// naming the program and why, and tells its log which program it waits for.
TEST_F(Processos, ProgramaDoPacoteQueFalhaSoParaADesassistida) {
    const std::wstring naoPrograma = pasta / L"nao_programa.exe";
    GravaBytes(naoPrograma, "isto não é um programa");
    struct Caso {
        std::wstring comando;
        const wchar_t* erro;  // what the unattended run's message starts with; none: it succeeds
    };
    const Caso casos[] = {
        {L"\"" + substituto + L"\" sai=0", nullptr},
        {L"\"" + substituto + L"\" sai=3", L"O programa terminou com o código 3: "},
        {L"\"" + pasta / L"nao_existe.exe" + L"\"", L"O programa não pôde ser iniciado: "},
        {L"\"" + naoPrograma + L"\"", L"O programa não pôde ser iniciado: "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.comando));
        EXPECT_NO_THROW(install::ExecutaProgramaDoPacote(caso.comando, L""));

        std::vector<std::wstring> anotados;
        install::ExecucaoDesassistida desassistida(std::chrono::seconds(30),
                                          [&](const std::wstring& texto) { anotados.push_back(texto); });
        try {
            install::ExecutaProgramaDoPacote(caso.comando, L"");
            EXPECT_EQ(caso.erro, nullptr);
        } catch (const os::Exception& erro) {
            ASSERT_NE(caso.erro, nullptr) << os::ParaUtf8(erro.Mensagem());
            EXPECT_EQ(erro.Mensagem().find(caso.erro), 0u) << os::ParaUtf8(erro.Mensagem());
            EXPECT_NE(erro.Mensagem().find(caso.comando), std::wstring::npos);
        }
        // Only a program that started is waited for.
        const bool iniciou = caso.comando.find(substituto) != std::wstring::npos;
        EXPECT_EQ(anotados, iniciou ? std::vector<std::wstring>{caso.comando + L" (limite de 30 s)"}
                                    : std::vector<std::wstring>{});
    }
}

// A setup program that waits for a click, and what it started, end at the limit of an unattended
// run; the run stops saying so.
TEST_F(Processos, DesassistidaEncerraNoLimiteOProgramaEOQueEleIniciou) {
    const std::wstring setup = pasta / L"setup_Limite_dependencies.exe";
    CopiaDoPrograma(L"substituto_instalavel.exe", setup);
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", (pasta / L"pedidos.txt").c_str());
    SetEnvironmentVariableW(L"ORVANA_INSTALAVEL_FALHA", L"setup_Limite_dependencies.exe:trava");
    std::vector<std::wstring> anotados;
    {
        install::ExecucaoDesassistida desassistida(std::chrono::seconds(2),
                                          [&](const std::wstring& texto) { anotados.push_back(texto); });
        try {
            install::ExecutaProgramaDoPacote(L"\"" + setup + L"\"", L"");
            ADD_FAILURE() << "um programa travado passou";
        } catch (const os::Exception& erro) {
            EXPECT_EQ(erro.Mensagem(),
                      L"O programa não terminou em 2 s e foi encerrado (uma instalação silenciosa não "
                      L"espera por ninguém): \"" +
                          setup + L"\"");
        }
    }
    SetEnvironmentVariableW(L"ORVANA_INSTALAVEL_FALHA", nullptr);
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", nullptr);
    EXPECT_EQ(anotados, std::vector<std::wstring>{L"\"" + setup + L"\" (limite de 2 s)"});
    EXPECT_FALSE(ProgramaEmExecucao(L"setup_Limite_dependencies.exe"));
}

TEST_F(Processos, LinhaDeComandoAcimaDe512CaracteresERecusadaInteira) {
    std::wstring comando = substituto + L" sai=5 ";
    comando.resize(512, L'x');
    EXPECT_EQ(install::ExecutaEAguarda(comando, SW_HIDE, L""), 5);  // exactly at the limit it runs

    comando += L'x';
    DeleteFileW(registro.c_str());
    for (auto executa : {+[](const std::wstring& c) { install::ExecutaEAguarda(c, SW_HIDE, L""); },
                         +[](const std::wstring& c) { install::ExecutaComLimite(c, SW_HIDE, 1000, true); }}) {
        try {
            executa(comando);
            ADD_FAILURE() << "aceitou uma linha de 513 caracteres";
        } catch (const os::Exception& erro) {
            EXPECT_EQ(erro.Mensagem().find(L"A linha de comando tem 513 caracteres, mais que o limite de 512"), 0u);
            EXPECT_NE(erro.Mensagem().find(comando), std::wstring::npos);
        }
    }
    EXPECT_FALSE(Existe(registro));  // nothing was started
}

TEST_F(Processos, ComLimiteTerminaNoPrazoNaPastaAtual) {
    EXPECT_EQ(install::ExecutaComLimite(substituto + L" sai=4", SW_HIDE, 30000, true), 4);
    EXPECT_EQ(Le().pasta, os::ParaUtf8(os::PastaAtual()));
}

TEST_F(Processos, ComLimiteEsgotadoDevolve259) {
    EXPECT_EQ(install::ExecutaComLimite(substituto + L" dorme=60000", SW_HIDE, 1500, false), 259);
    const DWORD pid = Le().pid;
    EXPECT_FALSE(Terminou(pid));  // without the kill flag it goes on running
    Mata(pid);
}

TEST_F(Processos, ComLimiteEsgotadoEMatarEncerraOProcesso) {
    EXPECT_EQ(install::ExecutaComLimite(substituto + L" dorme=60000", SW_HIDE, 1500, true), 259);
    const DWORD pid = Le().pid;
    EXPECT_TRUE(Terminou(pid));
    Mata(pid);
}

// The release's programs end with it, the grandchild a batch file starts as well; the wizard's do not.
TEST_F(Processos, PresosAoProgramaTerminamQuandoOGrupoFecha) {
    auto iniciado = [&](const std::function<void()>& inicia) {
        DeleteFileW(registro.c_str());
        inicia();
        for (int i = 0; i < 200 && !Existe(registro); ++i) Sleep(50);
        Sleep(200);  // the stand-in writes its record right after it makes the file
        return Le().pid;
    };
    const std::wstring longo = L"\"" + substituto + L"\" dorme=60000";
    DWORD neto = 0, comLimite = 0;
    {
        install::ProcessosPresosAoPrograma presos;
        // cmd ends at once; what it started goes on.
        neto = iniciado(
            [&] { install::ExecutaEAguarda(L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c start \"\" " + longo, SW_HIDE, L""); });
        comLimite = iniciado([&] { EXPECT_EQ(install::ExecutaComLimite(longo, SW_HIDE, 300, false), 259); });
        EXPECT_FALSE(Terminou(neto));
        EXPECT_FALSE(Terminou(comLimite));
    }
    const DWORD doAssistente = iniciado([&] { EXPECT_EQ(install::ExecutaComLimite(longo, SW_HIDE, 300, false), 259); });
    for (int i = 0; i < 100 && !(Terminou(neto) && Terminou(comLimite)); ++i) Sleep(100);
    EXPECT_TRUE(Terminou(neto));
    EXPECT_TRUE(Terminou(comLimite));
    Sleep(500);
    EXPECT_FALSE(Terminou(doAssistente));
    for (DWORD pid : {neto, comLimite, doAssistente}) Mata(pid);
}

struct FimDoProcesso {};  // derived from nothing the program catches

TEST(EncerraAplicacao, ChamaOTerminadorPostoNoLugar) {
    install::TrocaTerminador troca([] { throw FimDoProcesso{}; });
    EXPECT_THROW(install::EncerraAplicacao(), FimDoProcesso);
}

TEST(EncerraAplicacao, OTerminadorRecebeOCodigo) {
    struct FimComCodigo {
        int codigo;
    };
    install::TrocaTerminador troca([](int codigo) { throw FimComCodigo{codigo}; });
    for (int codigo : {0, 3}) {
        try {
            codigo ? install::EncerraAplicacao(codigo) : install::EncerraAplicacao();
        } catch (const FimComCodigo& fim) {
            EXPECT_EQ(fim.codigo, codigo);
        }
    }
}

// An end told in the operations' own terms takes the code of the innermost TrocaCodigosDeSaida.
TEST(EncerraAplicacao, FimDaExecucaoTomaOCodigoPostoNoLugar) {
    struct FimComCodigo {
        int codigo;
    };
    install::TrocaTerminador troca([](int codigo) { throw FimComCodigo{codigo}; });
    auto codigo = [] {
        try {
            install::EncerraAplicacao(install::FimDaExecucao::Interrompida);
        } catch (const FimComCodigo& fim) {
            return fim.codigo;
        }
    };
    install::TrocaCodigosDeSaida fora([](install::FimDaExecucao) { return 3; });
    {
        install::TrocaCodigosDeSaida dentro([](install::FimDaExecucao) { return 9; });
        EXPECT_EQ(codigo(), 9);
    }
    EXPECT_EQ(codigo(), 3);
}

TEST(EncerraAplicacao, TerminaOProcessoComCodigoZeroSemLimpeza) {
    PastaTeste pasta;
    const std::wstring registro = pasta / L"encerra.txt";
    auto processo = os::Processo::Inicia(
        L"\"" + os::PastaDoPrograma() + L"substituto_encerra.exe\" \"" + registro + L"\"", SW_HIDE, L"");
    ASSERT_TRUE(processo);
    ASSERT_TRUE(processo->Espera(30000));
    EXPECT_EQ(processo->CodigoSaida(), 0u);
    EXPECT_EQ(LeBytes(registro), "antes\n");  // no exit handler, no static destructor ran
}

}  // namespace
