#pragma once
// The installation engine: the operations of one installation request. Each writes its steps as
// status lines on the engine's panel (install/PainelMotor.h). An error in a copy ends the operation
// with the silent abort after its message; nothing else is reported.
#include <string>

#include "install/MotorInstalacao.h"
#include "install/PedidoInstalacao.h"

namespace install {

class Motor : public MotorInstalacao {
public:
    // The request must outlive the engine, which reads it as each operation starts.
    explicit Motor(const PedidoInstalacao& pedido) : pedido_(pedido) {}
    // It keeps a reference to the request: a temporary one would be gone before the work starts.
    explicit Motor(PedidoInstalacao&&) = delete;

    // A first installation into the system folder, or (bNovaEstacao) a workstation whose databases
    // live on a server, whose main database sArqCamCaminhoBanco names as the user typed it.
    void InstalaVersao(bool bNovaEstacao, const std::wstring& sArqCamCaminhoBanco) override;
    // The package's program files over an installed system: only what changed.
    void AtualizaVersao() override;
    // The system folder's top-level files and those of NorvDev and OrvRel, into this run's backup.
    void BackupVersao() override;
    // One fiscal module (sPasta: its folder key, sCab: its name in the status texts): its backup,
    // its files (as an update, sparing the customer's report templates, when bAtualizacao) and its
    // dependency installer, each when its flag is set, in that order.
    void InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia, const std::wstring& sCab,
                           const std::wstring& sPasta) override;
    // The database server: its own setup program when the package has one, else the server tree
    // copied into the system folder and registered as a service.
    void InstalaFirebird() override;

private:
    // The request as the operations use it. An empty system folder is refused with an error and the
    // silent abort: every path would become relative to whatever the current folder happens to be,
    // and the system, its databases and ArqCam.ini would land there.
    const PedidoInstalacao& Pedido() const;
    // This run's backup folder, its root made when missing.
    std::wstring PastaDoBackupCriada() const;
    void CopiaProdutosEEspecificos() const;

    const PedidoInstalacao& pedido_;
};

}  // namespace install
