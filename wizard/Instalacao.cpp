// The summary page and the installation run: the request the pages make, shown as the summary's
// lines and carried out by the engine step by step, each change noted in the run's journal first.
#include <algorithm>
#include <optional>

#include "base/Texto.h"
#include "dialogs/Mensagens.h"
#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/Motor.h"
#include "install/Pacote.h"
#include "install/PlanoDeCopias.h"
#include "install/Rotinas.h"
#include "install/VerificacaoPrevia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Shell.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace {

constexpr size_t kNaoCopiadosNaMensagem = 10;
const wchar_t* const kNaoIniciada = L"Instalação não iniciada: nenhum arquivo foi alterado.";

// The ending of a run that left files behind: how many, and the first ones by name.
std::wstring TextoNaoCopiados(const std::vector<std::wstring>& arquivos) {
    std::wstring texto =
        L"A instalação terminou, mas " + std::to_wstring(arquivos.size()) +
        (arquivos.size() == 1 ? L" arquivo não pôde ser copiado:" : L" arquivos não puderam ser copiados:");
    return texto + ListaResumida(arquivos, kNaoCopiadosNaMensagem) +
           L"\rFeche os programas que usam esses arquivos e execute o instalador novamente.";
}

}  // namespace

install::PedidoInstalacao TFmPrincipal::Pedido() const {
    install::PedidoInstalacao pedido{edDirOrvana.Text(), install::sPastaArquivos, EdBackup.Text(), install::sDataHora};
    // No type at all happens only for a package without the system: its modules are updated.
    const int tipo = CkTipoInstalacao.ItemIndex();
    pedido.tipo = tipo == tiPrimeiraInstalacao ? install::TipoDoPedido::PrimeiraInstalacao
                  : tipo == tiNovaEstacao      ? install::TipoDoPedido::NovaEstacao
                                               : install::TipoDoPedido::Atualizacao;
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

std::vector<install::PastaPrevista> TFmPrincipal::PastasDaExecucao(const install::PedidoInstalacao& pedido) {
    install::PlanoDeCopias plano(pedido.sPacote, pedido.sSistema, install::PastaDoBackup(pedido));
    install::ExecutaPedido(pedido, plano);
    return plano.pastas;
}

void TFmPrincipal::jvwPageResumoEnterPage() { MeResumo.Lines().Assign(install::LinhasDoResumo(Pedido())); }

void TFmPrincipal::jvwPageInstalandoPage() { ExecutaInstalacao(); }

void TFmPrincipal::ReservaBackupERegistro(install::PedidoInstalacao& pedido) {
    // Once claimed, the stamp is the run's: a request made before the claim carries it too.
    if (bBackupReservado_) {
        pedido.sDataHora = install::sDataHora;
        return;
    }
    // Without a system folder (never in a run the pages led to) there is no backup root either.
    if (Apara(pedido.sSistema).empty()) return;
    bBackupReservado_ = true;
    const std::wstring raiz = install::RaizDoBackup(pedido);
    std::wstring arquivo = sArquivoRegistro;
    // The folder is made only for what goes in it: the log, or the request's backups.
    if (!arquivo.empty() && !install::PedidoComBackup(pedido)) return;
    try {
        // The backups of an earlier run of this same minute (an update cut off and run again) stay
        // whole, and so does whatever else holds the name: this run's folder is one it makes.
        install::sDataHora = install::ReservaPastaDoBackup(raiz, install::sDataHora);
        pedido.sDataHora = install::sDataHora;
        if (Registro.Aberto()) return;
        if (arquivo.empty()) {
            arquivo = install::PastaDoBackup(pedido) + install::kArquivoDoRegistro;
            Registro.Cria(arquivo);
        } else {
            Registro.Abre(arquivo);
        }
        LbRegistro.SetCaption(L"Registro da instalação: " + arquivo);
    } catch (const os::Exception& erro) {
        // The installation goes on without its file; the log's lines stay on screen and in memory.
        // Backups that need the folder stop with their own message.
        if (arquivo.empty()) arquivo = install::PastaDoBackup(pedido) + install::kArquivoDoRegistro;
        LbRegistro.SetCaption(L"O registro da instalação não pôde ser gravado em " + arquivo + L": " + erro.Mensagem());
        Registro.Escreve(L"Erro", LbRegistro.Caption());
    }
}

install::Previsao TFmPrincipal::VerificaExecucao(const install::PedidoInstalacao& pedido) {
    return install::VerificaAntesDaExecucao(PastasDaExecucao(pedido));
}

void TFmPrincipal::IniciaExecucao(install::PedidoInstalacao pedido, const install::Previsao& previsao) {
    sNaoCopiados.clear();
    // A wizard carries its request out once; a later run of the same wizard (the tests repeat runs)
    // claims a backup folder of its own for its own journal. The request then carries the stamp
    // claimed.
    if (!sPastaDoDiario_.empty()) bBackupReservado_ = false;
    ReservaBackupERegistro(pedido);
    install::Motor motorDoPedido(pedido);
    install::MotorInstalacao& motor = Motor ? *Motor : motorDoPedido;
    for (const std::wstring& linha : install::LinhasDoResumo(pedido)) Registro.Escreve(L"Resumo", linha);
    // The journal of what the run changes, in its backup folder: made before the first change, or
    // nothing is changed. A run without a backup folder (a log named elsewhere and nothing to back
    // up) has none.
    std::optional<install::Diario> diario;
    sPastaDoDiario_.clear();
    sTipoDaExecucao_ = install::TipoNoDiario(pedido);
    const std::wstring pastaDoBackup = install::PastaDoBackup(pedido);
    if (bBackupReservado_ && !pedido.sDataHora.empty() && os::PastaExiste(pastaDoBackup)) {
        try {
            diario.emplace(pastaDoBackup, pedido.sSistema, sTipoDaExecucao_);
        } catch (const os::Exception& erro) {
            install::Interrompe(L"O diário da instalação não pôde ser criado em " + pastaDoBackup + L": " + erro.Mensagem() +
                       L"\rNada foi alterado.");
        }
        sPastaDoDiario_ = pastaDoBackup;
        Registro.Escreve(L"Diário", diario->Arquivo());
    } else {
        Registro.Escreve(L"Aviso", L"Esta execução não tem pasta de backup nem diário: não poderá ser desfeita.");
    }
    // The final line says how the run ended; a line that cannot be written leaves the run as cut off,
    // which the next start offers to restore.
    auto encerra = [&diario](install::FimDaExecucao fim) {
        try {
            if (diario) diario->Encerra(fim);
        } catch (const os::Exception&) {
        }
    };
    progresso_.Inicia(previsao);
    pbProgresso.SetPosition(progresso_.Posicao());
    // An operation that gives up raises: the remaining steps are not run.
    try {
        install::ExecutaPedido(pedido, motor);
    } catch (const os::EAbort&) {
        encerra(install::FimDaExecucao::Interrompida);
        throw;
    } catch (const os::Exception&) {
        encerra(install::FimDaExecucao::Falha);
        throw;
    }
    // Anything else is a crash on its way out: like a killed run, no final line, and the next start
    // offers the restore.
    encerra(sNaoCopiados.empty() ? install::FimDaExecucao::Concluida : install::FimDaExecucao::Falha);
}

void TFmPrincipal::ExecutaPassos(install::PedidoInstalacao pedido) {
    // The unattended mode makes one attempt: its log opens first, in the run's backup folder where
    // the technician looks for it, and records the look as well.
    ReservaBackupERegistro(pedido);
    IniciaExecucao(pedido, VerificaExecucao(pedido));
}

void TFmPrincipal::ExecutaInstalacao() {
    const install::PedidoInstalacao pedido = Pedido();
    install::Previsao previsao;
    try {
        previsao = VerificaExecucao(pedido);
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
    if (!sNaoCopiados.empty()) {
        // The system is not started over a mix of old and new files; the way back is offered.
        if (PodeRestaurar())
            PerguntaERestaura(TextoNaoCopiados(sNaoCopiados) + L"\r\r");
        else
            ui::Aviso(TextoNaoCopiados(sNaoCopiados));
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
