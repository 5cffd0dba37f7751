// The summary page and the installation run: the request the pages make, shown as the summary's
// lines and carried out by the engine step by step, each change noted in the run's journal first.
#include <algorithm>
#include <optional>

#include "base/Texto.h"
#include "dialogs/Mensagens.h"
#include "install/Execucao.h"
#include "install/OfertaDoPacote.h"
#include "install/Rotinas.h"
#include "install/VerificacaoPrevia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Shell.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace wizard {

namespace {

constexpr size_t kNaoCopiadosNaMensagem = 10;
const wchar_t* const kNaoIniciada = L"Instalação não iniciada: nenhum arquivo foi alterado.";

// The ending of a run that left files behind: how many, and the first ones by name.
std::wstring TextoNaoCopiados(const std::vector<std::wstring>& arquivos) {
    std::wstring texto =
        L"A instalação terminou, mas " + std::to_wstring(arquivos.size()) +
        (arquivos.size() == 1 ? L" arquivo não pôde ser copiado:" : L" arquivos não puderam ser copiados:");
    return texto + base::ListaResumida(arquivos, kNaoCopiadosNaMensagem) +
           L"\rFeche os programas que usam esses arquivos e execute o instalador novamente.";
}

}  // namespace

install::PedidoInstalacao TFmPrincipal::Pedido() const {
    install::PedidoInstalacao pedido{edDirOrvana.Text(), install::PastaDoPacote(sPastaDoPrograma), EdBackup.Text(), sDataHora};
    pedido.tipo = TipoDaPagina();
    pedido.bSomentePacotes = !jvwPageSistema.Enabled() || ckSomentePacotes.Checked();
    pedido.sArqCamCaminhoBanco = EdArqCam.Text();
    pedido.bFirebird = CkInstalarFirebird.Checked() && jvFirebird.Enabled();
    for (size_t i = 0; i < modulos_.size(); ++i) {
        pedido.modulos[i].bInstalar = modulos_[i].instalar.Checked() && modulos_[i].pagina.Enabled();
        pedido.modulos[i].bApenasDependencias = modulos_[i].apenasDependencias.Checked();
    }
    pedido.bAbrirSistema = CkAbrirSistema.Checked();
    return pedido;
}

void TFmPrincipal::jvwPageResumoEnterPage() { MeResumo.Lines().Assign(install::LinhasDoResumo(Pedido())); }

void TFmPrincipal::jvwPageInstalandoPage() { ExecutaInstalacao(); }

void TFmPrincipal::ReservaBackupERegistro(install::PedidoInstalacao& pedido) {
    const std::optional<std::wstring> lugar = execucao_.Reserva(pedido);
    sDataHora = pedido.sDataHora;
    if (lugar) LbRegistro.SetCaption(*lugar);
}

void TFmPrincipal::IniciaExecucao(install::PedidoInstalacao pedido, const install::Previsao& previsao) {
    ReservaBackupERegistro(pedido);
    painel_.Inicia(previsao);
    pbProgresso.SetPosition(painel_.Progresso().Posicao());
    execucao_.Executa(pedido, Motor, painel_.NaoCopiados());
}

void TFmPrincipal::ExecutaPassos(install::PedidoInstalacao pedido) {
    // One attempt, its log open first, in the run's backup folder, recording the look as well.
    ReservaBackupERegistro(pedido);
    IniciaExecucao(pedido, install::VerificaPedido(pedido));
}

void TFmPrincipal::ExecutaInstalacao() {
    const install::PedidoInstalacao pedido = Pedido();
    install::Previsao previsao;
    try {
        previsao = install::VerificaPedido(pedido);
    } catch (const os::EAbort&) {
        // "Cancelar" on the files in use, or too little room: nothing was touched, and the summary's
        // Next looks again.
        jvWizard.SetActivePage(&jvwPageResumo);
        ui::Informacao(kNaoIniciada);
        return;
    }
    // An operation that gives up raises after its message: the last message offers the way back;
    // without it the wizard stays on this page, where Cancel or closing the window ends the program.
    try {
        IniciaExecucao(pedido, previsao);
    } catch (const os::EAbort&) {
        if (!PodeRestaurar() || !PerguntaERestaura(L"A instalação não terminou.\r")) throw;
        install::EncerraAplicacao();
        return;
    }
    if (!NaoCopiados().empty()) {
        // The system is not started over a mix of old and new files; the way back is offered.
        if (PodeRestaurar())
            PerguntaERestaura(TextoNaoCopiados(NaoCopiados()) + L"\r\r");
        else
            ui::Aviso(TextoNaoCopiados(NaoCopiados()));
    } else if (pedido.bAbrirSistema) {
        install::Pausa(1000);
        // Whether the system starts is not checked: the installation is done either way.
        Registro.Escreve(L"Programa", L"aberto pelo Windows: " + pedido.sSistema + L"Sistema.exe");
        os::AbreComoUsuario(pedido.sSistema + L"Sistema.exe", pedido.sSistema);
    } else {
        dialogs::MostraInformacao(L"Processo concluído com sucesso.");
    }
    install::EncerraAplicacao();
}

}  // namespace wizard
