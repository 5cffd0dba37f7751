#include "app/Programa.h"

#include <string>

#include "app/PipelineRelease.h"
#include "base/Configuracoes.h"
#include "dialogs/FmOpcoes.h"
#include "dialogs/FmPergunta.h"
#include "dialogs/FmStatus.h"
#include "install/FmInstalador.h"
#include "os/Excecoes.h"
#include "publicacao/ArquivosFTP.h"
#include "publicacao/EnvioFTP.h"
#include "publicacao/Instaladores.h"
#include "publicacao/PastaInstalador.h"
#include "ui/Aplicacao.h"
#include "ui/LacoMensagens.h"
#include "wizard/FmPrincipal.h"

namespace {

// The forms live until the process ends: nothing destroys them, as the end is a hard termination.
template <typename Form>
void Cria(Form*& instancia) {
    instancia = new Form;
    if (!ui::Aplicacao::FormPrincipal()) ui::Aplicacao::SetFormPrincipal(instancia);
}

// The release's operations come with the release builder; until then each one stops the release
// with a message that says so.
class OperacoesIndisponiveis : public OperacoesRelease {
public:
    void CompilarArquivos() override { Indisponivel(L"CompilarArquivos"); }
    void AtualizaPastaInstalador() override { ::AtualizaPastaInstalador(base::ConfiguracoesDaExecucao()); }
    void AtualizaVersaoBPLCompilado() override { Indisponivel(L"AtualizaVersaoBPLCompilado"); }
    void TestaAberturaBPLEspecifica() override { Indisponivel(L"TestaAberturaBPLEspecifica"); }
    void CriarArquivosFTP() override { publicacao::CriarArquivosFTP(base::ConfiguracoesDaExecucao()); }
    void EnviarArquivosFTP() override { publicacao::EnviarArquivosFTP(base::ConfiguracoesDaExecucao()); }
    void CriarInstaladores() override { publicacao::CriarInstaladores(base::ConfiguracoesDaExecucao()); }

private:
    [[noreturn]] static void Indisponivel(const std::wstring& sOperacao) {
        throw os::Exception(L"A operação " + sOperacao + L" não está disponível nesta versão do Instalador Orvana.");
    }
};

}  // namespace

void CriaFormularios(ModoExecucao modo) {
    switch (modo) {
    case ModoExecucao::Assistente:
    case ModoExecucao::Silencioso:
        Cria(FmPrincipal);
        Cria(fmInstalador);
        break;
    case ModoExecucao::CriarInstaladores:
        Cria(FmOpcoes);
        Cria(fmInstalador);
        Cria(FmPrincipal);
        Cria(fmPergunta);
        Cria(FmStatus);
        FmStatus->TrayIcon = &fmInstalador->TrayIcon;
        break;
    case ModoExecucao::AtualizarCompilado:
    case ModoExecucao::CriarArvoreCompilacao:
    case ModoExecucao::ConfigurarInstaladores:
        Cria(fmInstalador);
        Cria(FmPrincipal);
        break;
    }
}

int ExecutaModo(ModoExecucao modo) {
    if (modo == ModoExecucao::Assistente) {
        FmPrincipal->Show();
        ui::LacoPrincipal();
        return 0;
    }
    if (modo == ModoExecucao::ConfigurarInstaladores) {
        const base::Configuracoes& configuracoes = base::ConfiguracoesDaExecucao();
        fmInstalador->Locais = {configuracoes.sArquivoConfigVersoes, configuracoes.sPastaBasesVazias,
                                configuracoes.CompartilhamentoCompilado(), base::SenhaBanco};
        fmInstalador->CarregaConfigVersoes();
        fmInstalador->ShowModal();  // its show handler hides the other tab
        return 0;
    }
    if (modo == ModoExecucao::CriarInstaladores) {
        OperacoesIndisponiveis operacoes;
        ExecutaRelease(operacoes);
    }
    // The other tool modes' operations (compile tree, customer packages) are not part of this build.
    return kModoIndisponivel;
}
