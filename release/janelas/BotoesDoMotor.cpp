// The engine form's operation buttons, kept while the form still carries them: each runs the
// engine on the panel's folders, the package folder and the run's stamp as they stand.
#include "release/janelas/FmInstalador.h"
#include "install/Motor.h"
#include "install/Pacote.h"
#include "install/PainelMotor.h"

namespace {

install::PedidoInstalacao PedidoDoPainel() {
    return {Painel().PastaSistema(), sPastaArquivos, Painel().RaizBackup(), sDataHora};
}

}  // namespace

void TfmInstalador::InstalaVersao(bool bNovaEstacao, const std::wstring& sArqCamCaminhoBanco) {
    const install::PedidoInstalacao pedido = PedidoDoPainel();
    install::Motor(pedido).InstalaVersao(bNovaEstacao, sArqCamCaminhoBanco);
}

void TfmInstalador::AtualizaVersao() {
    const install::PedidoInstalacao pedido = PedidoDoPainel();
    install::Motor(pedido).AtualizaVersao();
}

void TfmInstalador::BackupVersao() {
    const install::PedidoInstalacao pedido = PedidoDoPainel();
    install::Motor(pedido).BackupVersao();
}

void TfmInstalador::InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia,
                                      const std::wstring& sCab, const std::wstring& sPasta) {
    const install::PedidoInstalacao pedido = PedidoDoPainel();
    install::Motor(pedido).InstalaComponente(bAtualizacao, bBackup, bArquivos, bDependencia, sCab, sPasta);
}

void TfmInstalador::InstalaFirebird() {
    const install::PedidoInstalacao pedido = PedidoDoPainel();
    install::Motor(pedido).InstalaFirebird();
}
