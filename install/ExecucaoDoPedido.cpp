#include "install/ExecucaoDoPedido.h"

#include <algorithm>

#include "base/Configuracoes.h"
#include "base/Texto.h"
#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/Motor.h"
#include "install/PlanoDeCopias.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"

namespace install {

void OcultaSenhas(RegistroInstalacao& registro, const std::wstring& sSenhaFirebird) {
    registro.Oculta(sSenhaFirebird);
    try {
        registro.Oculta(base::SenhaBanco());
    } catch (const os::Exception&) {
        // None stored: none to hide.
    }
}

void PainelDaExecucao::MostraStatus(const std::wstring& sTexto) { registro_.Escreve(L"Status", sTexto); }

void PainelDaExecucao::ArquivoCopiado(const std::wstring& sOrigem, const std::wstring& sDestino,
                                      unsigned long long iBytes) {
    // A later pass copied what an earlier one gave up on: the ending does not name it.
    std::erase_if(naoCopiados_, [&](const std::wstring& nao) { return os::MesmoNome(nao, sDestino); });
    progresso_.Avanca(iBytes);
    MostraProgresso(progresso_.Posicao());
    registro_.Escreve(L"Copiado", std::to_wstring(progresso_.Porcento()) + L"% " + sOrigem + L" -> " + sDestino);
}

void PainelDaExecucao::RegistraNaoCopiado(const std::wstring& sDestino) {
    if (std::none_of(naoCopiados_.begin(), naoCopiados_.end(),
                     [&](const std::wstring& nao) { return os::MesmoNome(nao, sDestino); }))
        naoCopiados_.push_back(sDestino);
    registro_.Escreve(L"Não copiado", sDestino);
}

void PainelDaExecucao::ProgramaExecutado(const std::wstring& sComando, std::optional<int> iCodigo) {
    registro_.Escreve(L"Programa", sComando + (iCodigo ? L" -> código de saída " + std::to_wstring(*iCodigo)
                                                       : std::wstring(L" -> não pôde ser iniciado")));
}

void PainelDaExecucao::Inicia(const Previsao& previsao) {
    naoCopiados_.clear();
    progresso_.Inicia(previsao);
}

Previsao VerificaPedido(const PedidoInstalacao& pedido) {
    PlanoDeCopias plano(pedido.sPacote, pedido.sSistema, PastaDoBackup(pedido));
    ExecutaPedido(pedido, plano);
    return VerificaAntesDaExecucao(pedido.sPacote, plano.pastas);
}

std::optional<std::wstring> ExecucaoDoPedido::Reserva(PedidoInstalacao& pedido) {
    // Once claimed, the stamp is the run's: a request made before the claim carries it too.
    if (bReservado_) {
        pedido.sDataHora = sCarimbo_;
        return std::nullopt;
    }
    // Without a system folder (never in a run the pages or the options led to) there is no backup
    // root either.
    if (base::Apara(pedido.sSistema).empty()) return std::nullopt;
    bReservado_ = true;
    sCarimbo_ = pedido.sDataHora;
    const std::wstring raiz = RaizDoBackup(pedido);
    std::wstring arquivo = sArquivoRegistro;
    // The folder is made only for what goes in it: the log, or the request's backups.
    if (!arquivo.empty() && !PedidoComBackup(pedido)) return std::nullopt;
    try {
        // The backups of an earlier run of this same minute (an update cut off and run again) stay
        // whole, and so does whatever else holds the name: this run's folder is one it makes.
        sCarimbo_ = ReservaPastaDoBackup(raiz, sCarimbo_);
        pedido.sDataHora = sCarimbo_;
        if (registro_.Aberto()) return std::nullopt;
        if (arquivo.empty()) {
            arquivo = ArquivoDoRegistro(PastaDoBackup(pedido));
            registro_.Cria(arquivo);
        } else {
            registro_.Abre(arquivo);
        }
        return L"Registro da instalação: " + arquivo;
    } catch (const os::Exception& erro) {
        // The installation goes on without its file; the log's lines stay in memory. Backups that
        // need the folder stop with their own message.
        if (arquivo.empty()) arquivo = ArquivoDoRegistro(PastaDoBackup(pedido));
        const std::wstring texto =
            L"O registro da instalação não pôde ser gravado em " + arquivo + L": " + erro.Mensagem();
        registro_.Escreve(L"Erro", texto);
        return texto;
    }
}

void ExecucaoDoPedido::Executa(const PedidoInstalacao& pedido, MotorInstalacao* motor,
                               const std::vector<std::wstring>& naoCopiados) {
    Motor motorDoPedido(pedido);
    MotorInstalacao& executor = motor ? *motor : motorDoPedido;
    for (const std::wstring& linha : LinhasDoResumo(pedido)) registro_.Escreve(L"Resumo", linha);
    // The journal of what the run changes, in its backup folder: made before the first change, or
    // nothing is changed. A run without a backup folder (a log named elsewhere and nothing to back
    // up) has none.
    std::optional<Diario> diario;
    sPastaDoDiario_.clear();
    sTipoDaExecucao_ = TipoNoDiario(pedido);
    const std::wstring pastaDoBackup = PastaDoBackup(pedido);
    if (bReservado_ && !pedido.sDataHora.empty() && os::PastaExiste(pastaDoBackup)) {
        try {
            diario.emplace(pastaDoBackup, pedido.sSistema, sTipoDaExecucao_);
        } catch (const os::Exception& erro) {
            Interrompe(L"O diário da instalação não pôde ser criado em " + pastaDoBackup + L": " + erro.Mensagem() +
                       L"\rNada foi alterado.");
        }
        sPastaDoDiario_ = pastaDoBackup;
        // A later run of the same request's maker (the tests repeat runs) claims a backup folder of its
        // own for its own journal.
        bReservado_ = false;
        registro_.Escreve(L"Diário", diario->Arquivo());
    } else {
        registro_.Escreve(L"Aviso", L"Esta execução não tem pasta de backup nem diário: não poderá ser desfeita.");
    }
    // The final line says how the run ended; a line that cannot be written leaves the run as cut off,
    // which the next start offers to restore.
    auto encerra = [&diario](FimDaExecucao fim) {
        try {
            if (diario) diario->Encerra(fim);
        } catch (const os::Exception&) {
        }
    };
    // An operation that gives up raises: the remaining steps are not run.
    try {
        ExecutaPedido(pedido, executor);
    } catch (const os::EAbort&) {
        encerra(FimDaExecucao::Interrompida);
        throw;
    } catch (const os::Exception&) {
        encerra(FimDaExecucao::Falha);
        throw;
    }
    // Anything else is a crash on its way out: like a killed run, no final line, and the next start
    // offers the restore.
    encerra(naoCopiados.empty() ? FimDaExecucao::Concluida : FimDaExecucao::Falha);
}

}  // namespace install
