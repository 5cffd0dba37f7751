// The summary page and the installation run. The summary's lines are the plan: the run reads them
// back and recognises each by its exact text, in order.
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

const wchar_t* const kFirebird = L"- Firebird";
const wchar_t* const kInstalacaoVersao = L"- Instalação da Versão";
const wchar_t* const kBackupVersao = L"- Backup da Versão";
const wchar_t* const kAtualizacaoVersao = L"- Atualização da Versão";
const wchar_t* const kInstalacaoDa = L"- Instalação da ";
const wchar_t* const kBackupDa = L"- Backup da ";
const wchar_t* const kAtualizacaoDa = L"- Atualização da ";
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
    return {edDirOrvana.Text(), sPastaArquivos, EdBackup.Text(), sDataHora};
}

std::vector<PastaPrevista> TFmPrincipal::PastasDaExecucao(const std::vector<std::wstring>& linhas) {
    const install::PedidoInstalacao pedido = Pedido();
    PlanoDeCopias plano(pedido.sPacote, pedido.sSistema, install::PastaDoBackup(pedido));
    ExecutaLinhas(linhas, plano);
    return plano.pastas;
}

void TFmPrincipal::jvwPageResumoEnterPage() {
    std::vector<std::wstring> linhas;
    if (CkInstalarFirebird.Checked() && jvFirebird.Enabled()) linhas.push_back(kFirebird);
    const bool sistema = jvwPageSistema.Enabled() && !ckSomentePacotes.Checked();
    // No type at all happens only for a package without the system: its modules are updated.
    const bool atualizacao = CkTipoInstalacao.ItemIndex() == tiAtualizacao || CkTipoInstalacao.ItemIndex() < 0;
    if (sistema && atualizacao) {
        linhas.push_back(kBackupVersao);
        linhas.push_back(kAtualizacaoVersao);
    } else if (sistema) {
        linhas.push_back(kInstalacaoVersao);
    }
    for (const Modulo& modulo : Modulos()) {
        if (!modulo.instalar.Checked() || !modulo.pagina.Enabled()) continue;
        if (atualizacao) {
            linhas.push_back(kBackupDa + std::wstring(modulo.sCab));
            linhas.push_back(kAtualizacaoDa + std::wstring(modulo.sCab));
        } else {
            linhas.push_back(kInstalacaoDa + std::wstring(modulo.sCab));
        }
    }
    MeResumo.Lines().Assign(std::move(linhas));
}

void TFmPrincipal::jvwPageInstalandoPage() { ExecutaInstalacao(); }

void TFmPrincipal::ExecutaLinhas(const std::vector<std::wstring>& linhas, MotorInstalacao& motor) {
    for (const std::wstring& linha : linhas) {
        if (linha == kFirebird) {
            motor.InstalaFirebird();
        } else if (linha == kInstalacaoVersao) {
            motor.InstalaVersao(CkTipoInstalacao.ItemIndex() == tiNovaEstacao, EdArqCam.Text());
        } else if (linha == kBackupVersao) {
            motor.BackupVersao();
        } else if (linha == kAtualizacaoVersao) {
            motor.AtualizaVersao();
        } else {
            for (const Modulo& modulo : Modulos()) {
                const bool soDependencias = modulo.apenasDependencias.Checked();
                if (linha == kBackupDa + std::wstring(modulo.sCab))
                    motor.InstalaComponente(false, true, false, false, modulo.sCab, modulo.pasta);
                else if (linha == kAtualizacaoDa + std::wstring(modulo.sCab))
                    motor.InstalaComponente(true, false, !soDependencias, true, modulo.sCab, modulo.pasta);
                else if (linha == kInstalacaoDa + std::wstring(modulo.sCab))
                    motor.InstalaComponente(false, false, !soDependencias, true, modulo.sCab, modulo.pasta);
            }
        }
    }
}

void TFmPrincipal::ReservaBackupERegistro() {
    // Without a system folder (never in a run the pages led to) there is no backup root either.
    if (bBackupReservado_ || Apara(edDirOrvana.Text()).empty()) return;
    bBackupReservado_ = true;
    const std::wstring raiz = install::RaizDoBackup(Pedido());
    std::wstring arquivo = sArquivoRegistro;
    // The folder is made only for what goes in it: the log, or the backups of the summary's lines.
    const std::vector<std::wstring> linhas = MeResumo.Lines().Todas();
    const bool comBackup = std::any_of(linhas.begin(), linhas.end(),
                                       [](const std::wstring& linha) { return linha.rfind(kBackupDa, 0) == 0; });
    if (!arquivo.empty() && !comBackup) return;
    try {
        // The backups of an earlier run of this same minute (an update cut off and run again) stay
        // whole, and so does whatever else holds the name: this run's folder is one it makes.
        sDataHora = install::ReservaPastaDoBackup(raiz, sDataHora);
        if (Registro.Aberto()) return;
        if (arquivo.empty()) {
            arquivo = install::PastaDoBackup(Pedido()) + kArquivoDoRegistro;
            Registro.Cria(arquivo);
        } else {
            Registro.Abre(arquivo);
        }
        LbRegistro.SetCaption(L"Registro da instalação: " + arquivo);
    } catch (const os::Exception& erro) {
        // The installation goes on without its file; the log's lines stay on screen and in memory.
        // Backups that need the folder stop with their own message.
        if (arquivo.empty()) arquivo = install::PastaDoBackup(Pedido()) + kArquivoDoRegistro;
        LbRegistro.SetCaption(L"O registro da instalação não pôde ser gravado em " + arquivo + L": " + erro.Mensagem());
        Registro.Escreve(L"Erro", LbRegistro.Caption());
    }
}

Previsao TFmPrincipal::VerificaExecucao() {
    return VerificaAntesDaExecucao(PastasDaExecucao(MeResumo.Lines().Todas()));
}

void TFmPrincipal::IniciaExecucao(const Previsao& previsao) {
    sNaoCopiados.clear();
    // A wizard carries its lines out once; a later run of the same wizard (the tests repeat runs)
    // claims a backup folder of its own for its own journal.
    if (!sPastaDoDiario_.empty()) bBackupReservado_ = false;
    ReservaBackupERegistro();
    // Made after the claim of the backup folder: the request carries the stamp claimed. An operation
    // that gives up raises: the remaining lines are not run.
    const install::PedidoInstalacao pedido = Pedido();
    install::Motor motorDoPedido(pedido);
    MotorInstalacao& motor = Motor ? *Motor : motorDoPedido;
    const std::vector<std::wstring> linhas = MeResumo.Lines().Todas();
    for (const std::wstring& linha : linhas) Registro.Escreve(L"Resumo", linha);
    // The journal of what the run changes, in its backup folder: made before the first change, or
    // nothing is changed. A run without a backup folder (a log named elsewhere and nothing to back
    // up) has none.
    std::optional<install::Diario> diario;
    sPastaDoDiario_.clear();
    const std::wstring pastaDoBackup = install::PastaDoBackup(pedido);
    if (bBackupReservado_ && !pedido.sDataHora.empty() && os::PastaExiste(pastaDoBackup)) {
        try {
            diario.emplace(pastaDoBackup, pedido.sSistema, TipoDaExecucao());
        } catch (const os::Exception& erro) {
            Interrompe(L"O diário da instalação não pôde ser criado em " + pastaDoBackup + L": " + erro.Mensagem() +
                       L"\rNada foi alterado.");
        }
        sPastaDoDiario_ = pastaDoBackup;
        Registro.Escreve(L"Diário", diario->Arquivo());
    } else {
        Registro.Escreve(L"Aviso", L"Esta execução não tem pasta de backup nem diário: não poderá ser desfeita.");
    }
    // The final line says how the run ended; a line that cannot be written leaves the run as cut off,
    // which the next start offers to restore.
    auto encerra = [&diario](install::FimDaInstalacao fim) {
        try {
            if (diario) diario->Encerra(fim);
        } catch (const os::Exception&) {
        }
    };
    progresso_.Inicia(previsao);
    pbProgresso.SetPosition(progresso_.Posicao());
    try {
        ExecutaLinhas(linhas, motor);
    } catch (const os::EAbort&) {
        encerra(install::FimDaInstalacao::Interrompida);
        throw;
    } catch (const os::Exception&) {
        encerra(install::FimDaInstalacao::Falha);
        throw;
    }
    // Anything else is a crash on its way out: like a killed run, no final line, and the next start
    // offers the restore.
    encerra(sNaoCopiados.empty() ? install::FimDaInstalacao::Concluida : install::FimDaInstalacao::Falha);
}

void TFmPrincipal::ExecutaPassos() {
    // The unattended mode makes one attempt: its log opens first, in the run's backup folder where
    // the technician looks for it, and records the look as well.
    ReservaBackupERegistro();
    IniciaExecucao(VerificaExecucao());
}

void TFmPrincipal::ExecutaInstalacao() {
    Previsao previsao;
    try {
        previsao = VerificaExecucao();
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
        IniciaExecucao(previsao);
    } catch (const os::EAbort&) {
        if (!PodeRestaurar() || !PerguntaERestaura(L"A instalação não terminou.\r")) throw;
        EncerraAplicacao();
        return;
    }
    if (!sNaoCopiados.empty()) {
        // The system is not started over a mix of old and new files; the way back is offered.
        if (PodeRestaurar())
            PerguntaERestaura(TextoNaoCopiados(sNaoCopiados) + L"\r\r");
        else
            ui::Aviso(TextoNaoCopiados(sNaoCopiados));
    } else if (CkAbrirSistema.Checked()) {
        Pausa(1000);
        // Whether the system starts is not checked: the installation is done either way.
        Registro.Escreve(L"Programa", L"aberto pelo Windows: " + edDirOrvana.Text() + L"Sistema.exe");
        os::AbreComoUsuario(edDirOrvana.Text() + L"Sistema.exe", edDirOrvana.Text());
    } else {
        MostraInformacao(L"Processo concluído com sucesso.");
    }
    EncerraAplicacao();
}
