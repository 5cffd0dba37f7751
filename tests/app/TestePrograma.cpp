// The program's start: forms per run mode, and the real executable started as a separate process.
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "app/CodigosSaida.h"
#include "app/Programa.h"
#include "dialogs/FmPergunta.h"
#include "app/CodigosSaida.h"
#include "release/janelas/FmInstalador.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "release/janelas/FmOpcoes.h"
#include "release/janelas/FmStatus.h"
#include "tests/comum/Bandeja.h"
#include "tests/comum/PastaTeste.h"
#include "ui/Aplicacao.h"
#include "wizard/FmPrincipal.h"

namespace {

TEST(CriaFormularios, CadaModoCriaOsSeusEOPrimeiroEhOPrincipal) {
    using M = app::ModoExecucao;
    struct Caso {
        app::ModoExecucao modo;
        std::vector<std::string> criados;  // the forms expected to be made, the first the main one
    };
    const Caso casos[] = {
        {M::Assistente, {"FmPrincipal"}},
        // The unattended run makes no form at all.
        {M::Silencioso, {}},
        {M::CriarInstaladores, {"FmOpcoes", "FmPrincipal", "fmPergunta", "FmStatus"}},
        {M::AtualizarCompilado, {"fmInstalador", "FmPrincipal"}},
        {M::CriarArvoreCompilacao, {"fmInstalador", "FmPrincipal"}},
        {M::ConfigurarInstaladores, {"fmInstalador", "FmPrincipal"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.modo));
        {
            app::FormulariosDoModo formularios(caso.modo);
            const std::pair<std::string, const ui::Form*> feitos[] = {
                {"FmOpcoes", formularios.FmOpcoes.get()},       {"fmInstalador", formularios.fmInstalador.get()},
                {"FmPrincipal", formularios.FmPrincipal.get()}, {"fmPergunta", formularios.fmPergunta.get()},
                {"FmStatus", formularios.FmStatus.get()},
            };
            for (const auto& [nome, form] : feitos) {
                const bool esperado =
                    std::find(caso.criados.begin(), caso.criados.end(), nome) != caso.criados.end();
                EXPECT_EQ(form != nullptr, esperado) << nome;
                if (!caso.criados.empty() && nome == caso.criados.front()) {
                    EXPECT_EQ(ui::Aplicacao::FormPrincipal(), form) << nome;
                }
            }
            if (caso.criados.empty()) {
                EXPECT_EQ(ui::Aplicacao::FormPrincipal(), nullptr);
            }
            // The wizard is never shown in a tool mode.
            if (formularios.FmPrincipal) {
                EXPECT_FALSE(formularios.FmPrincipal->Visible());
            }
        }
        // Gone with its forms: the application keeps no main form that no longer exists.
        EXPECT_EQ(ui::Aplicacao::FormPrincipal(), nullptr);
    }
}

std::wstring Programa() { return os::PastaDoPrograma() + L"Instalador_Orvana.exe"; }

struct BuscaJanela {
    DWORD pid;
    const std::wstring* titulo;
    HWND achada = nullptr;
};

BOOL CALLBACK ComparaJanela(HWND janela, LPARAM dados) {
    auto* busca = reinterpret_cast<BuscaJanela*>(dados);
    DWORD dono = 0;
    GetWindowThreadProcessId(janela, &dono);
    wchar_t texto[256]{};
    GetWindowTextW(janela, texto, 256);
    if (dono == busca->pid && IsWindowVisible(janela) && *busca->titulo == texto) {
        busca->achada = janela;
        return FALSE;
    }
    return TRUE;
}

HWND JanelaDoProcesso(DWORD pid, const std::wstring& titulo) {
    BuscaJanela busca{pid, &titulo};
    EnumWindows(ComparaJanela, reinterpret_cast<LPARAM>(&busca));
    return busca.achada;
}

HWND EsperaJanela(const os::Processo& processo, const std::wstring& titulo) {
    for (int tentativa = 0; tentativa < 300; ++tentativa) {
        if (HWND janela = JanelaDoProcesso(processo.Pid(), titulo)) return janela;
        if (processo.Espera(100)) return nullptr;
    }
    return nullptr;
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

    auto processo =
        os::Processo::Inicia(L"\"" + pasta / L"Instalador_Orvana.exe\" -ConfigurarIntaladores", SW_SHOWNORMAL, L"");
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

// The release as the build workstation's scripts run it. Not all of its operations are part of this
// build: the first missing one that always runs stops it with its message.
struct BuscaFilha {
    std::wstring legenda;
    HWND achada = nullptr;
};

BOOL CALLBACK ComparaFilha(HWND janela, LPARAM dados) {
    auto* busca = reinterpret_cast<BuscaFilha*>(dados);
    // Asked of the window itself: for a control of another process GetWindowText may answer empty.
    wchar_t lido[512]{};
    DWORD_PTR copiados = 0;
    SendMessageTimeoutW(janela, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(lido), SMTO_ABORTIFHUNG, 5000, &copiados);
    const std::wstring texto = lido;
    const bool parte = !busca->legenda.empty() && busca->legenda.front() == L'*';
    if (parte ? texto.find(busca->legenda.substr(1)) != std::wstring::npos : texto == busca->legenda) {
        busca->achada = janela;
        return FALSE;
    }
    return TRUE;
}

// A child window by its caption ("*text": one whose caption holds the text).
HWND Filha(HWND janela, const std::wstring& legenda) {
    BuscaFilha busca{legenda};
    EnumChildWindows(janela, ComparaFilha, reinterpret_cast<LPARAM>(&busca));
    return busca.achada;
}

void Clica(HWND janela, const std::wstring& botao) {
    HWND filha = Filha(janela, botao);
    ASSERT_NE(filha, nullptr) << os::ParaUtf8(botao);
    PostMessageW(filha, BM_CLICK, 0, 0);
}

// A tool mode in a folder of its own whose settings name a source tree but no build server: the
// second argument is ignored, the mode writes its list of projects, then refuses the output tree
// in its error dialog and ends with the failure code; the wizard never appears.
TEST(Programa, ModoDeFerramentaIgnoraOSegundoArgumentoEDizPorQueParou) {
    PastaTeste pasta;
    os::CopiaArquivoSistema(Programa(), pasta / L"Instalador_Orvana.exe");
    CreateDirectoryW((pasta / L"Fontes").c_str(), nullptr);
    CreateDirectoryW((pasta / L"Fontes\\Satelites").c_str(), nullptr);
    os::GravaLinhas(pasta / L"Instalador_Orvana.ini", {L"sPastaFontes=" + pasta / L"Fontes"});

    auto processo = os::Processo::Inicia(L"\"" + pasta / L"Instalador_Orvana.exe\" -CriarArvoreCompilacao extra",
                                         SW_SHOWNORMAL, L"");
    ASSERT_TRUE(processo);
    HWND erro = EsperaJanela(*processo, L"Erro");
    ASSERT_NE(erro, nullptr) << "a mensagem de erro não apareceu";
    EXPECT_NE(Filha(erro, L"*sServidorCompilacao"), nullptr);
    EXPECT_EQ(JanelaDoProcesso(processo->Pid(), L"Norvik - Pacote de Instalação Orvana 3"), nullptr);
    Clica(erro, L"OK");
    ASSERT_TRUE(processo->Espera(30000)) << "o programa não terminou";
    EXPECT_EQ(processo->CodigoSaida(), static_cast<DWORD>(app::kSaidaFalha));
    EXPECT_TRUE(os::ArquivoExiste(pasta / L"Fontes\\Satelites\\Compilador-Arquivos.ini"));
}

// The hidden window of the process that owns its tray icon (number 1), or null.
HWND JanelaDaBandeja(DWORD pid) {
    for (HWND janela = nullptr; (janela = FindWindowExW(nullptr, janela, L"OrvanaTrayIcon", nullptr));) {
        DWORD dono = 0;
        GetWindowThreadProcessId(janela, &dono);
        if (dono == pid) return janela;
    }
    return nullptr;
}

std::vector<DWORD> Filhos(DWORD pid) {
    std::vector<DWORD> filhos;
    os::HandleKernel foto(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entrada{};
    entrada.dwSize = sizeof(entrada);
    for (BOOL ha = Process32FirstW(foto.get(), &entrada); ha; ha = Process32NextW(foto.get(), &entrada))
        if (entrada.th32ParentProcessID == pid) filhos.push_back(entrada.th32ProcessID);
    return filhos;
}

TEST(Programa, ReleaseMostraProgressoNoCantoEIconeSoEnquantoRoda) {
    auto processo = os::Processo::Inicia(L"\"" + Programa() + L"\" -CriarIntaladores", SW_SHOWNORMAL, L"");
    ASSERT_TRUE(processo);
    struct Termina {
        const os::Processo& p;
        ~Termina() {
            if (!p.Espera(0)) p.Termina(1);
        }
    } termina{*processo};

    HWND opcoes = EsperaJanela(*processo, L"Opções");
    ASSERT_NE(opcoes, nullptr) << "as opções não apareceram";
    EXPECT_EQ(JanelaDaBandeja(processo->Pid()), nullptr);  // no icon before the choice
    EXPECT_EQ(JanelaDoProcesso(processo->Pid(), L"Gerador de Instaladores do Orvana3"), nullptr);
    // Without the compilation, the first step that always runs (the package refresh) finds no
    // compile output on this machine and stops the release with its error box.
    Clica(opcoes, L"Compilar BPL's Especificas");
    Clica(opcoes, L"Ok");

    HWND status = EsperaJanela(*processo, L"Gerador de Instaladores do Orvana3");
    ASSERT_NE(status, nullptr) << "a janela de progresso não apareceu";
    HWND caixa = EsperaJanela(*processo, L"Erro");  // the error of the first operation
    ASSERT_NE(caixa, nullptr);
    RECT area;
    GetWindowRect(status, &area);
    EXPECT_EQ(area.left, GetSystemMetrics(SM_CXSCREEN) - (area.right - area.left) - 5);
    EXPECT_EQ(area.top, GetSystemMetrics(SM_CYSCREEN) - (area.bottom - area.top) - 40);
    HWND bandeja = JanelaDaBandeja(processo->Pid());
    ASSERT_NE(bandeja, nullptr);
    EXPECT_TRUE(NaBandeja(bandeja));
    EXPECT_NE(Filha(caixa, L"*Arquivo não encontrado na pasta de compilação"), nullptr);

    Clica(caixa, L"OK");
    ASSERT_TRUE(processo->Espera(30000)) << "o programa não terminou";
    EXPECT_EQ(processo->CodigoSaida(), static_cast<DWORD>(app::kSaidaFalha));
    EXPECT_FALSE(NaBandeja(bandeja));
    EXPECT_TRUE(Filhos(processo->Pid()).empty());
}

TEST(Programa, ReleaseCanceladaTerminaSemMostrarNada) {
    auto processo = os::Processo::Inicia(L"\"" + Programa() + L"\" -CriarIntaladores", SW_SHOWNORMAL, L"");
    ASSERT_TRUE(processo);
    HWND opcoes = EsperaJanela(*processo, L"Opções");
    ASSERT_NE(opcoes, nullptr) << "as opções não apareceram";
    Clica(opcoes, L"Cancelar");
    ASSERT_TRUE(processo->Espera(30000)) << "o programa não terminou";
    EXPECT_EQ(processo->CodigoSaida(), static_cast<DWORD>(app::kSaidaInterrompida));
}

}  // namespace
