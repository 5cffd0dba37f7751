// The engine form's tray icon handlers, which serve the release.
#include "dialogs/FmStatus.h"
#include "install/Execucao.h"
#include "install/FmInstalador.h"

void TfmInstalador::TrayIconDblClick() {
    if (FmStatus) FmStatus->MostraNoCanto();
}

void TfmInstalador::A1Click() {
    TrayIcon.BalloonHint(L"", L"Processo Abortado", ui::TipoBalao::Informacao, 10000, true);
    TrayIcon.SetActive(false);
    EncerraAplicacao(FimDaExecucao::Interrompida);
}
