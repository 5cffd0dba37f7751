// The release run with a recorder in place of its operations: the options decide the steps, the
// bars and texts announce them, failures end it with the right word and exit code, and "Abortar"
// ends it while a program started by a step still runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "app/CodigosSaida.h"
#include "dialogs/Mensagens.h"
#include "install/Copia.h"
#include "install/Execucao.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "release/PipelineRelease.h"
#include "release/janelas/FmOpcoes.h"
#include "release/janelas/FmStatus.h"
#include "release/janelas/JanelasDaRelease.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "wizard/FmPrincipal.h"

namespace {

struct Encerrou {  // derived from nothing the program catches
    int codigo;
};

struct Chamada {
    std::wstring operacao;
    std::wstring status;  // the upper label when the operation began
    int posicao;          // the upper bar then
    bool operator==(const Chamada&) const = default;
    friend void PrintTo(const Chamada& c, std::ostream* saida) {
        *saida << os::ParaUtf8(c.operacao + L" [" + c.status + L"] ") << c.posicao;
    }
};

class Gravador : public release::OperacoesRelease {
public:
    explicit Gravador(const release::janelas::TFmStatus& status) : status_(status) {}

    std::vector<Chamada> chamadas;
    std::map<std::wstring, std::function<void()>> acoes;  // what an operation does besides being recorded

    void CompilarArquivos() override { Grava(L"CompilarArquivos"); }
    void AtualizaPastaInstalador() override { Grava(L"AtualizaPastaInstalador"); }
    void AtualizaVersaoBPLCompilado() override { Grava(L"AtualizaVersaoBPLCompilado"); }
    void TestaAberturaBPLEspecifica() override { Grava(L"TestaAberturaBPLEspecifica"); }
    void CriarArquivosFTP() override { Grava(L"CriarArquivosFTP"); }
    void EnviarArquivosFTP() override { Grava(L"EnviarArquivosFTP"); }
    void CriarInstaladores() override { Grava(L"CriarInstaladores"); }

    std::vector<std::wstring> Operacoes() const {
        std::vector<std::wstring> nomes;
        for (const auto& chamada : chamadas) nomes.push_back(chamada.operacao);
        return nomes;
    }

private:
    void Grava(const std::wstring& operacao) {
        chamadas.push_back({operacao, status_.LbStatus1.Caption(), status_.pbPassos.Position()});
        if (auto acao = acoes.find(operacao); acao != acoes.end()) acao->second();
    }

    const release::janelas::TFmStatus& status_;
};

class Release : public ::testing::Test {
protected:
    // The forms of the release mode, as the program makes them (the copy routines write into the
    // wizard's status line), but none of them the main form: closing that one would end the test's
    // message loop.
    release::janelas::TFmOpcoes FmOpcoes;
    wizard::TFmPrincipal FmPrincipal;
    release::janelas::TFmStatus FmStatus;

    // Answers the options dialog: these boxes checked, then the button.
    void Responde(std::vector<ui::CheckBox release::janelas::TFmOpcoes::*> marcadas, const std::wstring& botao = L"Ok") {
        dialogos.respostasModais.push_back([marcadas, botao](ui::Form& form) {
            auto& opcoes = dynamic_cast<release::janelas::TFmOpcoes&>(form);
            for (ui::CheckBox* caixa :
                 {&opcoes.CkCompilarBplEspecifica, &opcoes.CkAtualizarCompiladoBpl, &opcoes.CkTesteAbertura,
                  &opcoes.CkVersao, &opcoes.CkArquivoAtualizacaoFTP, &opcoes.CkEnviaArquivosFTP})
                caixa->SetChecked(false);
            for (auto caixa : marcadas) (opcoes.*caixa).SetChecked(true);
            return ClicaBotao(form, botao);
        });
    }
    void RespondeEscolhaInicial() {
        dialogos.respostasModais.push_back([](ui::Form& form) { return ClicaBotao(form, L"Ok"); });
    }

    // Runs the release until it ends the program; returns the exit code.
    int Executa() {
        install::TrocaTerminador terminador([](int codigo) { throw Encerrou{codigo}; });
        install::TrocaCodigosDeSaida codigos(app::CodigoDeSaida);
        try {
            release::janelas::JanelasDaRelease janelas(FmOpcoes, FmStatus);
            release::ExecutaRelease(gravador, janelas);
        } catch (const Encerrou& fim) {
            return fim.codigo;
        }
        ADD_FAILURE() << "a release voltou sem encerrar o programa";
        return -1;
    }

    std::optional<std::wstring> UltimoBalao() const {
        const auto& balao = FmStatus.TrayIcon.UltimoBalao();
        return balao ? std::optional(balao->texto) : std::nullopt;
    }

    DialogosRoteirizados dialogos;
    Gravador gravador{FmStatus};
};

using O = release::janelas::TFmOpcoes;

TEST_F(Release, AsOpcoesEscolhemOsPassos) {
    const std::wstring compila = L"Compilando Bpl Especifica...", instalador = L"Atualizando Pasta do Instalador...",
                       compilado = L"Atualizando Pasta Compilado\\BPLEspecifica...",
                       teste = L"Testando Abertura das BPL's Especificas...", ftp = L"Criando Arquivos FTP...",
                       envio = L"Enviando Arquivos para o FTP...", versao = L"Criando Instaladores...";
    struct Caso {
        const char* nome;
        std::optional<std::vector<ui::CheckBox O::*>> marcadas;  // unset: the initial choice
        int total;
        std::vector<std::pair<std::wstring, std::wstring>> passos;  // operation, status text
    };
    const Caso casos[] = {
        {"inicial",
         std::nullopt,
         8,
         {{L"CompilarArquivos", compila},
          {L"AtualizaPastaInstalador", instalador},
          {L"AtualizaVersaoBPLCompilado", compilado},
          {L"TestaAberturaBPLEspecifica", teste},
          {L"CriarInstaladores", versao}}},
        {"nenhuma", std::vector<ui::CheckBox O::*>{}, 4, {{L"AtualizaPastaInstalador", instalador}}},
        {"só o teste de abertura",
         std::vector<ui::CheckBox O::*>{&O::CkTesteAbertura},
         5,
         {{L"AtualizaPastaInstalador", instalador},
          {L"AtualizaVersaoBPLCompilado", compilado},
          {L"TestaAberturaBPLEspecifica", teste}}},
        {"todas",
         std::vector<ui::CheckBox O::*>{&O::CkCompilarBplEspecifica, &O::CkAtualizarCompiladoBpl, &O::CkTesteAbertura,
                                        &O::CkVersao, &O::CkArquivoAtualizacaoFTP, &O::CkEnviaArquivosFTP},
         10,
         {{L"CompilarArquivos", compila},
          {L"AtualizaPastaInstalador", instalador},
          {L"AtualizaVersaoBPLCompilado", compilado},
          {L"TestaAberturaBPLEspecifica", teste},
          {L"CriarArquivosFTP", ftp},
          {L"EnviarArquivosFTP", envio},
          {L"CriarInstaladores", versao}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        gravador.chamadas.clear();
        if (caso.marcadas) {
            Responde(*caso.marcadas);
        } else {
            RespondeEscolhaInicial();
        }
        bool visto = false;
        gravador.acoes[L"AtualizaPastaInstalador"] = [&] {
            // The window and the icon are there while the steps run.
            EXPECT_TRUE(FmStatus.Visible());
            EXPECT_TRUE(FmStatus.TrayIcon.Active());
            visto = true;
        };
        EXPECT_EQ(Executa(), app::kSaidaConcluida);
        // "Inicializando..." took the bar's first step.
        std::vector<Chamada> esperadas;
        for (size_t i = 0; i < caso.passos.size(); ++i)
            esperadas.push_back({caso.passos[i].first, caso.passos[i].second, static_cast<int>(i) + 2});
        EXPECT_EQ(gravador.chamadas, esperadas);
        EXPECT_TRUE(visto);
        EXPECT_EQ(FmStatus.pbPassos.Max(), caso.total);
        EXPECT_EQ(UltimoBalao(), L"Processo Finalizado");
        EXPECT_FALSE(FmStatus.TrayIcon.Active());
        EXPECT_TRUE(dialogos.Textos().empty());
    }
}

TEST_F(Release, MostraErroNumPassoInterrompeSemSegundaMensagem) {
    RespondeEscolhaInicial();
    gravador.acoes[L"AtualizaPastaInstalador"] = [] { dialogs::MostraErro(L"Pasta do compilado não encontrada."); };
    EXPECT_EQ(Executa(), app::kSaidaFalha);
    EXPECT_EQ(gravador.Operacoes(), (std::vector<std::wstring>{L"CompilarArquivos", L"AtualizaPastaInstalador"}));
    // The options, then the step's own error dialog, and no box after it.
    ASSERT_EQ(dialogos.exibidas.size(), 2u);
    EXPECT_EQ(dialogos.exibidas[1].titulo, L"Erro");
    EXPECT_EQ(UltimoBalao(), L"Processo Interrompido");
    EXPECT_EQ(FmStatus.TrayIcon.UltimoBalao()->tempoMs, 10000u);
    EXPECT_FALSE(FmStatus.TrayIcon.Active());
}

// The copy routines' lines go to the progress window while the release runs: the lower label shows
// the file on one line, the upper one keeps the step; the hidden wizard's line gets nothing.
TEST_F(Release, LinhaDaCopiaVaiParaAJanelaDeProgresso) {
    PastaTeste pasta;
    GravaBytes(pasta / L"origem.bpl", "x");
    std::wstring inferior, superior;
    const std::wstring doAssistente = FmPrincipal.LbStatus.Caption();
    RespondeEscolhaInicial();
    gravador.acoes[L"AtualizaPastaInstalador"] = [&] {
        FmStatus.Passo2(L"Copiando Arquivos do SPED...", -1);
        install::CopiaArquivo(pasta / L"origem.bpl", pasta / L"Sped\\destino.bpl", L"", L"");
        inferior = FmStatus.LbStatus2.Caption();
        superior = FmStatus.LbStatus1.Caption();
    };
    EXPECT_EQ(Executa(), app::kSaidaConcluida);
    EXPECT_EQ(LeBytes(pasta / L"Sped\\destino.bpl"), "x");
    EXPECT_EQ(inferior, L"Verificando Diretório " + pasta.Caminho() + L"... Copiando... De: " + pasta.Caminho() +
                            L"origem.bpl Para: " + pasta.Caminho() + L"Sped\\destino.bpl");
    EXPECT_EQ(superior, L"Atualizando Pasta do Instalador...");
    EXPECT_EQ(FmPrincipal.LbStatus.Caption(), doAssistente);
}

TEST_F(Release, OutroErroVaiParaACaixaDeErroSemBalao) {
    const struct {
        const char* nome;
        std::function<void()> falha;
        std::wstring mensagem;
    } casos[] = {
        {"os::Exception", [] { throw os::Exception(L"O arquivo X:\\a.bpl está em uso."); },
         L"O arquivo X:\\a.bpl está em uso."},
        // Recognised by its type, not by its words: a real error that says them is shown.
        {"os::Exception com as palavras do aborto",
         [] { throw os::Exception(L"FTP: Operation aborted by the server."); },
         L"FTP: Operation aborted by the server."},
        {"std::exception", [] { throw std::runtime_error("falha interna"); }, L"Erro inesperado: falha interna"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        gravador.chamadas.clear();
        dialogos.exibidas.clear();
        RespondeEscolhaInicial();
        gravador.acoes[L"AtualizaVersaoBPLCompilado"] = caso.falha;
        EXPECT_EQ(Executa(), app::kSaidaFalha);
        EXPECT_EQ(gravador.Operacoes(), (std::vector<std::wstring>{L"CompilarArquivos", L"AtualizaPastaInstalador",
                                                                   L"AtualizaVersaoBPLCompilado"}));
        ASSERT_EQ(dialogos.Textos(), std::vector<std::wstring>{caso.mensagem});
        EXPECT_EQ(dialogos.exibidas.back().flags, static_cast<unsigned>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(UltimoBalao(), std::nullopt);  // the window was showing: no step balloon either
        EXPECT_FALSE(FmStatus.TrayIcon.Active());
    }
}

TEST_F(Release, CancelarOuFecharAsOpcoesNaoMostraNemExecutaNada) {
    const std::function<int(ui::Form&)> respostas[] = {
        [](ui::Form& form) { return ClicaBotao(form, L"Cancelar"); },
        [](ui::Form& form) {
            form.Close();  // Alt+F4 or the task bar
            return form.ModalResult() == ui::mrNone ? ui::mrCancel : form.ModalResult();
        },
    };
    for (const auto& resposta : respostas) {
        dialogos.respostasModais.push_back(resposta);
        EXPECT_EQ(Executa(), app::kSaidaInterrompida);
        EXPECT_TRUE(gravador.chamadas.empty());
        EXPECT_FALSE(FmStatus.Visible());
        EXPECT_EQ(FmStatus.Janela(), nullptr);
        EXPECT_EQ(UltimoBalao(), std::nullopt);
        EXPECT_FALSE(FmStatus.TrayIcon.Active());
    }
}

// A step copies a file, starts a program that starts a long one of its own and ends (as a batch
// file does), and lets messages run while that one still works: "Abortar" arrives then.
TEST_F(Release, AbortarPelaBandejaEncerraOProgramaEOQueOPassoIniciou) {
    PastaTeste pasta;
    const std::wstring registro = pasta / L"registro.txt", copia = pasta / L"copiado.txt";
    GravaBytes(pasta / L"origem.txt", "conteúdo");
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", registro.c_str());
    DWORD pidFilho = 0;
    os::HandleKernel filho;
    gravador.acoes[L"AtualizaPastaInstalador"] = [&] {
        install::CopiaArquivo(pasta / L"origem.txt", copia, L"", L"");
        install::ExecutaEAguarda(L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c start \"\" \"" + os::PastaDoPrograma() +
                            L"substituto_processo.exe\" dorme=120000",
                        SW_HIDE, L"");
        for (int i = 0; i < 200 && !os::ArquivoExiste(registro); ++i) Sleep(50);
        Sleep(200);  // the stand-in writes its record right after it makes the file
        pidFilho = static_cast<DWORD>(std::stoul("0" + LeBytes(registro)));
        filho.reset(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pidFilho));
        ASSERT_TRUE(filho) << "o programa longo não iniciou";
        ASSERT_EQ(WaitForSingleObject(filho.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
        // What the menu sends when the maker chooses "Abortar", then the step's next item.
        PostMessageW(FmStatus.TrayIcon.Janela(), WM_COMMAND, FmStatus.A1.Comando(), 0);
        FmStatus.Passo2(L"item seguinte", -1);
        ADD_FAILURE() << "o passo continuou depois de \"Abortar\"";
    };
    RespondeEscolhaInicial();
    EXPECT_EQ(Executa(), app::kSaidaInterrompida);
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", nullptr);

    EXPECT_EQ(gravador.Operacoes(), (std::vector<std::wstring>{L"CompilarArquivos", L"AtualizaPastaInstalador"}));
    EXPECT_EQ(UltimoBalao(), L"Processo Abortado");
    EXPECT_FALSE(FmStatus.TrayIcon.Active());
    EXPECT_EQ(LeBytes(copia), "conteúdo");  // what was copied stays
    // The release's job closed with it (in production: when the process ends).
    ASSERT_TRUE(filho);
    EXPECT_EQ(WaitForSingleObject(filho.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    TerminateProcess(filho.get(), 1);  // a failure here leaves no program running
}

}  // namespace
