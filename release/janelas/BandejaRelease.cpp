// The release's tray icon handlers.
#include "install/Execucao.h"
#include "release/janelas/FmStatus.h"

namespace release::janelas {

// A double click shows the window again in the screen's corner.
void TFmStatus::TrayIconDblClick() { MostraNoCanto(); }

// Aborting from the tray menu shows the balloon, hides the icon, then ends the application as
// interrupted.
void TFmStatus::A1Click() {
    TrayIcon.BalloonHint(L"", L"Processo Abortado", ui::TipoBalao::Informacao, 10000, true);
    TrayIcon.SetActive(false);
    install::EncerraAplicacao(install::FimDaExecucao::Interrompida);
}

}  // namespace release::janelas
