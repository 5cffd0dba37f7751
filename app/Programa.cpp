#include "app/Programa.h"

#include <memory>
#include <string>

#include "base/Configuracoes.h"
#include "dialogs/FmPergunta.h"
#include "install/ArqCam.h"
#include "install/Execucao.h"
#include "release/janelas/FmInstalador.h"
#include "os/Handle.h"
#include "os/Seguranca.h"
#include "release/ArquivosFTP.h"
#include "release/BplEspecifica.h"
#include "release/Compilacao.h"
#include "release/EnvioFTP.h"
#include "release/Instaladores.h"
#include "release/PastaInstalador.h"
#include "release/PipelineRelease.h"
#include "release/janelas/FmOpcoes.h"
#include "release/janelas/FmStatus.h"
#include "release/janelas/JanelasDaRelease.h"
#include "release/janelas/MensagensRelease.h"
#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"
#include "ui/LacoMensagens.h"
#include "wizard/FmPrincipal.h"

namespace app {

namespace {

// The release's operations on this build workstation, with the settings of this run, reporting to
// the release's panel.
class OperacoesDaEstacao : public release::OperacoesRelease {
public:
    explicit OperacoesDaEstacao(release::PainelRelease& painel) : painel_(painel) {}
    void CompilarArquivos() override { release::CompilarArquivos(Ajustes(), painel_); }
    void AtualizaPastaInstalador() override { release::AtualizaPastaInstalador(Ajustes(), painel_); }
    void AtualizaVersaoBPLCompilado() override { release::AtualizaVersaoBPLCompilado(Ajustes(), painel_); }
    void TestaAberturaBPLEspecifica() override { release::TestaAberturaBPLEspecifica(Ajustes(), painel_); }
    void CriarArquivosFTP() override { release::CriarArquivosFTP(Ajustes(), painel_); }
    void EnviarArquivosFTP() override { release::EnviarArquivosFTP(Ajustes(), painel_); }
    void CriarInstaladores() override { release::CriarInstaladores(Ajustes(), painel_); }

private:
    static const base::Configuracoes& Ajustes() { return base::ConfiguracoesDaExecucao(); }
    release::PainelRelease& painel_;
};

}  // namespace

template <typename Formulario>
void FormulariosDoModo::Cria(std::unique_ptr<Formulario>& formulario) {
    formulario = std::make_unique<Formulario>();
    if (!principal_.form) {
        principal_.form = formulario.get();
        ui::Aplicacao::SetFormPrincipal(principal_.form);
    }
}

FormulariosDoModo::FormulariosDoModo(ModoExecucao modo) {
    switch (modo) {
    case ModoExecucao::Assistente:
        Cria(FmPrincipal);
        break;
    case ModoExecucao::Silencioso:
        // The unattended run makes no form: it reports through a panel of its own (app/Silencioso.cpp).
        break;
    case ModoExecucao::CriarInstaladores:
        Cria(FmOpcoes);
        Cria(FmPrincipal);
        // Made with the mode's forms; each message of the run still shows in a dialog of its own
        // (dialogs/Mensagens.cpp).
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

FormulariosDoModo::~FormulariosDoModo() = default;

FormulariosDoModo::Principal::~Principal() {
    if (form && ui::Aplicacao::FormPrincipal() == form) ui::Aplicacao::SetFormPrincipal(nullptr);
}

int ExecutaModo(ModoExecucao modo, FormulariosDoModo& formularios) {
    if (modo == ModoExecucao::Assistente) {
        formularios.FmPrincipal->Show();
        ui::LacoPrincipal();
        return 0;
    }
    if (modo == ModoExecucao::ConfigurarInstaladores) {
        const base::Configuracoes& configuracoes = base::ConfiguracoesDaExecucao();
        release::janelas::TfmInstalador& configurador = *formularios.fmInstalador;
        configurador.Locais = {configuracoes.sArquivoConfigVersoes, configuracoes.sPastaBasesVazias,
                               configuracoes.CompartilhamentoCompilado(), base::SenhaBanco};
        configurador.CarregaConfigVersoes();
        configurador.ShowModal();
        return 0;
    }
    // The build tools write fixed files (the compile batch and its output beside the program, the
    // list files, the customer copies): one of them at a time on a workstation.
    // Only Administrators may open the lock: an ordinary user's process could otherwise create it
    // first and keep every run of the tools waiting. One that got there first and shuts us out is
    // told apart from another run.
    os::DescritorSeguranca somenteAdministradores = os::ObjetoSomenteAdministradores();
    os::HandleKernel exclusivo(CreateMutexW(somenteAdministradores.Atributos(), FALSE, kExclusaoFerramentas));
    const DWORD estado = GetLastError();
    if (!exclusivo && estado == ERROR_ACCESS_DENIED) {
        ui::Dialogos().CaixaMensagem(
            L"O Instalador Orvana não pode verificar se outra execução está compilando nesta estação: "
            L"o acesso ao bloqueio \"" + std::wstring(kExclusaoFerramentas) +
                L"\" foi negado. Outro programa o criou sem permissão para os administradores; "
                L"reinicie a estação ou encerre esse programa e tente de novo.",
            ui::Aplicacao::Titulo(), MB_OK | MB_ICONERROR);
        return kSaidaFalha;
    }
    if (!exclusivo || estado == ERROR_ALREADY_EXISTS) {
        ui::Dialogos().CaixaMensagem(
            L"O Instalador Orvana já está compilando ou atualizando o compilado nesta "
            L"estação, em outra execução. Aguarde que ela termine e tente de novo.",
            ui::Aplicacao::Titulo(), MB_OK | MB_ICONERROR);
        return kSaidaEmUso;
    }
    const base::Configuracoes& configuracoes = base::ConfiguracoesDaExecucao();
    if (modo == ModoExecucao::CriarInstaladores) {
        OperacoesDaEstacao operacoes(*formularios.FmStatus);
        release::janelas::JanelasDaRelease janelas(*formularios.FmOpcoes, *formularios.FmStatus);
        install::TrocaCodigosDeSaida codigos(CodigoDeSaida);
        release::ExecutaRelease(operacoes, janelas);
    }
    // What the tools start ends with them. They have no progress window: only their messages show.
    install::ProcessosPresosAoPrograma presos;
    release::janelas::MensagensRelease mensagens;
    if (modo == ModoExecucao::AtualizarCompilado) {
        release::CompilarBplEspecifica(configuracoes, mensagens);
        release::AtualizaVersaoBPLCompilado(configuracoes, mensagens);
        ui::MensagemSimples(L"Procedimento Encerrado.");
    } else {
        std::vector<std::wstring> ListBox1;
        release::CriarCompiladorSatelites(configuracoes, configuracoes.PastaSatelites(), ListBox1);
        release::CriarArvoreCompilacao(configuracoes, mensagens,
                                       std::vector<std::wstring>(install::kModeloArqCam.begin(), install::kModeloArqCam.end()));
    }
    return kSaidaConcluida;
}

}  // namespace app
