#include "app/Programa.h"

#include "app/Configuracoes.h"

#include "dialogs/FmOpcoes.h"
#include "dialogs/FmPergunta.h"
#include "dialogs/FmStatus.h"
#include "install/FmInstalador.h"
#include "ui/Aplicacao.h"
#include "ui/Mensagens.h"
#include "wizard/FmPrincipal.h"

namespace {

// The forms live until the process ends: nothing destroys them, as the end is a hard termination.
template <typename Form>
void Cria(Form*& instancia) {
    instancia = new Form;
    if (!ui::Aplicacao::FormPrincipal()) ui::Aplicacao::SetFormPrincipal(instancia);
}

}  // namespace

void CriaFormularios(ModoExecucao modo) {
    switch (modo) {
    case ModoExecucao::Assistente:
        Cria(FmPrincipal);
        Cria(fmInstalador);
        break;
    case ModoExecucao::CriarInstaladores:
        Cria(FmOpcoes);
        Cria(fmInstalador);
        Cria(FmPrincipal);
        Cria(fmPergunta);
        Cria(FmStatus);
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
        const app::Configuracoes& configuracoes = app::ConfiguracoesDaExecucao();
        fmInstalador->Locais = {configuracoes.sArquivoConfigVersoes, configuracoes.sPastaBasesVazias,
                                configuracoes.CompartilhamentoCompilado(), app::SenhaBanco};
        fmInstalador->CarregaConfigVersoes();
        fmInstalador->ShowModal();  // its show handler hides the other tab
        return 0;
    }
    // The release builder's operations (compilation, package refresh, customer packages, installers,
    // update files) are not part of this build.
    return kModoIndisponivel;
}
