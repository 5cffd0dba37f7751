#pragma once
// One run of an installation request, as the wizard's installing page and the unattended mode carry
// it out: the run's backup folder claimed and its log opened there, the journal of what it changes,
// the steps on the engine; and the part of the run's panel that keeps the log.
#include <optional>
#include <string>
#include <vector>

#include "install/MotorInstalacao.h"
#include "install/PainelMotor.h"
#include "install/PedidoInstalacao.h"
#include "install/RegistroInstalacao.h"
#include "install/VerificacaoPrevia.h"

namespace install {

// Passwords never reach the log: the Firebird's standard one (from the settings) and the database's
// own, when one is stored.
void OcultaSenhas(RegistroInstalacao& registro, const std::wstring& sSenhaFirebird);

// What every panel of a run writes to its log: each status line, each file copied with the run's
// progress, each file given up on, each program run with its exit code. The files given up on are
// kept for the run's end; one a later pass copied is not named there.
class PainelDaExecucao : public PainelMotor {
public:
    explicit PainelDaExecucao(RegistroInstalacao& registro) : registro_(registro) {}
    void MostraStatus(const std::wstring& sTexto) override;
    void ArquivoCopiado(const std::wstring& sOrigem, const std::wstring& sDestino, unsigned long long iBytes) override;
    void RegistraNaoCopiado(const std::wstring& sDestino) override;
    void ProgramaExecutado(const std::wstring& sComando, std::optional<int> iCodigo) override;

    // A new run over what the look before it counted: nothing given up on yet, no progress.
    void Inicia(const Previsao& previsao);
    const std::vector<std::wstring>& NaoCopiados() const { return naoCopiados_; }
    const ProgressoDaExecucao& Progresso() const { return progresso_; }

protected:
    // The run's progress moved (a file copied), before its line is written: a panel with a bar shows it.
    virtual void MostraProgresso(int /*iPosicao*/) {}

    RegistroInstalacao& registro_;

private:
    std::vector<std::wstring> naoCopiados_;
    ProgressoDaExecucao progresso_;
};

// The look before the run (VerificaAntesDaExecucao) over the folders the request's steps copy and
// back up: raises the silent abort when it was refused.
Previsao VerificaPedido(const PedidoInstalacao& pedido);

class ExecucaoDoPedido {
public:
    explicit ExecucaoDoPedido(RegistroInstalacao& registro) : registro_(registro) {}

    // The file a technician named for the log; empty: the run's backup folder, beside the backups
    // it describes.
    std::wstring sArquivoRegistro;

    // Claims the run's backup folder under the request's backup root and opens the log in it (or in
    // the file named), once per run: a request made after the claim takes the same stamp. The
    // request takes the stamp claimed. Returns, when the log's place was decided now, the line that
    // says where it goes, or why it could not be written there (a line of the log as well: the run
    // goes on, its lines in memory).
    std::optional<std::wstring> Reserva(PedidoInstalacao& pedido);
    // The run of a request whose backup folder was claimed: the summary's lines, the journal (made
    // before the first change, or nothing is changed), then the steps on the engine (or on the
    // recorder given), and the journal's final line. An operation that gives up raises, and the
    // remaining steps are not run. naoCopiados: the files the panel has given up on when the steps
    // end. The next Reserva claims a folder of its own.
    void Executa(const PedidoInstalacao& pedido, MotorInstalacao* motor, const std::vector<std::wstring>& naoCopiados);

    // The run's backup folder once its journal is open; empty while the run has none.
    const std::wstring& PastaDoDiario() const { return sPastaDoDiario_; }
    // The kind of the run under way as its journal names it (install::TipoNoDiario).
    const std::wstring& TipoDaExecucao() const { return sTipoDaExecucao_; }

private:
    RegistroInstalacao& registro_;
    bool bReservado_ = false;
    std::wstring sCarimbo_;
    std::wstring sPastaDoDiario_;
    std::wstring sTipoDaExecucao_;
};

}  // namespace install
