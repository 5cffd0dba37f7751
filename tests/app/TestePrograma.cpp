// The program's start: forms per run mode, and the real executable started as a separate process.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "app/Programa.h"
#include "dialogs/FmOpcoes.h"
#include "dialogs/FmPergunta.h"
#include "dialogs/FmStatus.h"
#include "install/FmInstalador.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Processo.h"
#include "tests/comum/PastaTeste.h"
#include "ui/Aplicacao.h"
#include "wizard/FmPrincipal.h"

namespace {

template <typename Form>
void Descarta(Form*& instancia) {
    delete instancia;
    instancia = nullptr;
}

void DescartaFormularios() {
    Descarta(FmOpcoes);
    Descarta(fmInstalador);
    Descarta(FmPrincipal);
    Descarta(fmPergunta);
    Descarta(FmStatus);
    ui::Aplicacao::SetFormPrincipal(nullptr);
}

TEST(CriaFormularios, CadaModoCriaOsSeusEOPrimeiroEhOPrincipal) {
    using M = ModoExecucao;
    struct Caso {
        ModoExecucao modo;
        std::vector<const void*> criados;  // pointers to the global references expected to be set
        const void* principal;
    };
    const Caso casos[] = {
        {M::Assistente, {&FmPrincipal, &fmInstalador}, &FmPrincipal},
        {M::CriarInstaladores, {&FmOpcoes, &fmInstalador, &FmPrincipal, &fmPergunta, &FmStatus}, &FmOpcoes},
        {M::AtualizarCompilado, {&fmInstalador, &FmPrincipal}, &fmInstalador},
        {M::CriarArvoreCompilacao, {&fmInstalador, &FmPrincipal}, &fmInstalador},
        {M::ConfigurarInstaladores, {&fmInstalador, &FmPrincipal}, &fmInstalador},
    };
    const std::pair<const void*, ui::Form* const*> globais[] = {
        {&FmOpcoes, reinterpret_cast<ui::Form* const*>(&FmOpcoes)},
        {&fmInstalador, reinterpret_cast<ui::Form* const*>(&fmInstalador)},
        {&FmPrincipal, reinterpret_cast<ui::Form* const*>(&FmPrincipal)},
        {&fmPergunta, reinterpret_cast<ui::Form* const*>(&fmPergunta)},
        {&FmStatus, reinterpret_cast<ui::Form* const*>(&FmStatus)},
    };
    for (const Caso& caso : casos) {
        CriaFormularios(caso.modo);
        for (const auto& [endereco, global] : globais) {
            bool esperado = std::find(caso.criados.begin(), caso.criados.end(), endereco) != caso.criados.end();
            EXPECT_EQ(*global != nullptr, esperado) << static_cast<int>(caso.modo);
            if (endereco == caso.principal) {
                EXPECT_EQ(ui::Aplicacao::FormPrincipal(), *global);
            }
        }
        // The wizard is never shown in a tool mode.
        EXPECT_FALSE(FmPrincipal->Visible());
        DescartaFormularios();
    }
}

std::wstring Programa() { return os::PastaDoPrograma() + L"Instalador_Orvana.exe"; }

HWND JanelaDoProcesso(DWORD pid, const std::wstring& titulo) {
    struct Busca {
        DWORD pid;
        const std::wstring* titulo;
        HWND achada = nullptr;
    } busca{pid, &titulo};
    EnumWindows(
        [](HWND janela, LPARAM dados) -> BOOL {
            auto* busca = reinterpret_cast<Busca*>(dados);
            DWORD dono = 0;
            GetWindowThreadProcessId(janela, &dono);
            wchar_t texto[256]{};
            GetWindowTextW(janela, texto, 256);
            if (dono == busca->pid && IsWindowVisible(janela) && *busca->titulo == texto) {
                busca->achada = janela;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&busca));
    return busca.achada;
}

HWND EsperaJanela(const os::Processo& processo, const std::wstring& titulo) {
    for (int tentativa = 0; tentativa < 300; ++tentativa) {
        if (HWND janela = JanelaDoProcesso(processo.Pid(), titulo)) return janela;
        if (processo.Espera(100)) return nullptr;
    }
    return nullptr;
}

TEST(Programa, ModoDeFerramentaTerminaSozinhoSemMostrarJanela) {
    auto processo = os::Processo::Inicia(L"\"" + Programa() + L"\" -CriarArvoreCompilacao extra", SW_SHOWNORMAL, L"");
    ASSERT_TRUE(processo);
    ASSERT_TRUE(processo->Espera(60000)) << "o programa não terminou";
    EXPECT_EQ(processo->CodigoSaida(), static_cast<DWORD>(kModoIndisponivel));
}

TEST(Programa, SemArgumentoOuChaveErradaAbreOAssistenteQueTerminaComZero) {
    for (const wchar_t* argumentos : {L"", L" -criarintaladores", L" /CriarIntaladores"}) {
        auto processo = os::Processo::Inicia(L"\"" + Programa() + L"\"" + argumentos, SW_SHOWNORMAL, L"");
        ASSERT_TRUE(processo);
        HWND janela = EsperaJanela(*processo, L"Norvik - Pacote de Instalação Orvana 3");
        ASSERT_NE(janela, nullptr) << "o assistente não apareceu";
        PostMessageW(janela, WM_CLOSE, 0, 0);
        ASSERT_TRUE(processo->Espera(30000));
        EXPECT_EQ(processo->CodigoSaida(), 0u);
    }
}

// The first child window of that class, at any depth.
struct BuscaFilho {
    const wchar_t* classe;
    HWND achada = nullptr;
};

BOOL CALLBACK ComparaClasse(HWND janela, LPARAM dados) {
    auto* busca = reinterpret_cast<BuscaFilho*>(dados);
    wchar_t nome[64] = L"";
    GetClassNameW(janela, nome, 64);
    if (lstrcmpiW(nome, busca->classe) != 0) return TRUE;
    busca->achada = janela;
    return FALSE;
}

HWND FilhoDaClasse(HWND pai, const wchar_t* classe) {
    BuscaFilho busca{classe};
    EnumChildWindows(pai, ComparaClasse, reinterpret_cast<LPARAM>(&busca));
    return busca.achada;
}

TEST(Programa, ConfigurarInstaladoresMostraSoATabelaDeConfiguracoes) {
    // The program in a folder of its own, whose settings point at the test's places.
    PastaTeste pasta;
    os::CopiaArquivoSistema(Programa(), pasta / L"Instalador_Orvana.exe");
    CreateDirectoryW((pasta / L"Bases").c_str(), nullptr);
    os::GravaLinhas(pasta / L"Instalador_Orvana.ini",
                    {L"[Configuracoes]", L"sServidorCompilacao=srv-build", L"sPastaBasesVazias=" + pasta / L"Bases",
                     L"sArquivoConfigVersoes=" + pasta / L"_ConfigVersoes.ini"});
    os::GravaLinhas(pasta / L"_ConfigVersoes.ini", {L"[A.exe]", L"Produto=Orvana", L"[B.exe]"});

    auto processo = os::Processo::Inicia(L"\"" + pasta / L"Instalador_Orvana.exe\" -ConfigurarIntaladores", SW_SHOWNORMAL,
                                         L"");
    ASSERT_TRUE(processo);
    HWND janela = EsperaJanela(*processo, L"Instalador");
    ASSERT_NE(janela, nullptr) << "a janela de configuração não apareceu";
    HWND abas = FilhoDaClasse(janela, WC_TABCONTROLW);
    ASSERT_NE(abas, nullptr);
    EXPECT_EQ(SendMessageW(abas, TCM_GETITEMCOUNT, 0, 0), 1);  // "Configurador de Versões" alone
    HWND grade = FilhoDaClasse(janela, WC_LISTVIEWW);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(SendMessageW(grade, LVM_GETITEMCOUNT, 0, 0), 2);  // the file's two rows
    EXPECT_TRUE(IsWindowVisible(grade));
    EXPECT_EQ(JanelaDoProcesso(processo->Pid(), L"Norvik - Pacote de Instalação Orvana 3"), nullptr);

    PostMessageW(janela, WM_CLOSE, 0, 0);  // the modal window closes, and the program ends
    ASSERT_TRUE(processo->Espera(30000));
    EXPECT_EQ(processo->CodigoSaida(), 0u);
}

}  // namespace
