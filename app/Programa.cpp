#include "app/Programa.h"

#include <string>

#include "app/PipelineRelease.h"
#include "base/Configuracoes.h"
#include "dialogs/FmOpcoes.h"
#include "dialogs/FmPergunta.h"
#include "dialogs/FmStatus.h"
#include "install/Execucao.h"
#include "install/FmInstalador.h"
#include "os/Handle.h"
#include "os/Seguranca.h"
#include "publicacao/ArquivosFTP.h"
#include "publicacao/BplEspecifica.h"
#include "publicacao/Compilacao.h"
#include "publicacao/EnvioFTP.h"
#include "publicacao/Instaladores.h"
#include "publicacao/PastaInstalador.h"
#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"
#include "ui/LacoMensagens.h"
#include "wizard/FmPrincipal.h"

namespace {

// The forms live until the process ends: nothing destroys them, as the end is a hard termination.
template <typename Form>
void Cria(Form*& instancia) {
    instancia = new Form;
    if (!ui::Aplicacao::FormPrincipal()) ui::Aplicacao::SetFormPrincipal(instancia);
}

// The release's operations on this build workstation, with the settings of this run.
class OperacoesDaEstacao : public OperacoesRelease {
public:
    void CompilarArquivos() override { publicacao::CompilarArquivos(Ajustes()); }
    void AtualizaPastaInstalador() override { publicacao::AtualizaPastaInstalador(Ajustes()); }
    void AtualizaVersaoBPLCompilado() override { publicacao::AtualizaVersaoBPLCompilado(Ajustes()); }
    void TestaAberturaBPLEspecifica() override { publicacao::TestaAberturaBPLEspecifica(Ajustes()); }
    void CriarArquivosFTP() override { publicacao::CriarArquivosFTP(Ajustes()); }
    void EnviarArquivosFTP() override { publicacao::EnviarArquivosFTP(Ajustes()); }
    void CriarInstaladores() override { publicacao::CriarInstaladores(Ajustes()); }

private:
    static const base::Configuracoes& Ajustes() { return base::ConfiguracoesDaExecucao(); }
};

}  // namespace

void CriaFormularios(ModoExecucao modo) {
    switch (modo) {
    case ModoExecucao::Assistente:
    case ModoExecucao::Silencioso:
        Cria(FmPrincipal);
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
        OperacoesDaEstacao operacoes;
        ExecutaRelease(operacoes);
    }
    // What the tools start ends with them.
    ProcessosPresosAoPrograma presos;
    if (modo == ModoExecucao::AtualizarCompilado) {
        publicacao::CompilarBplEspecifica(configuracoes);
        publicacao::AtualizaVersaoBPLCompilado(configuracoes);
        ui::MensagemSimples(L"Procedimento Encerrado.");
    } else {
        std::vector<std::wstring> ListBox1;
        publicacao::CriarCompiladorSatelites(configuracoes, configuracoes.PastaSatelites(), ListBox1);
        publicacao::CriarArvoreCompilacao(configuracoes, fmInstalador->LsArqCam.Items());
    }
    return kSaidaConcluida;
}
