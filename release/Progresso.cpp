/*
 * Forwards the release's totals, steps and tray icon to the status window's lower bar, and does
 * nothing while FmStatus is null.
 */
#include "release/Progresso.h"

#include "dialogs/FmStatus.h"

namespace release {

void AnunciaTotal(int iTotalPassos) {
    if (FmStatus) FmStatus->TotalPassos2(iTotalPassos);
}

void AnunciaPasso(const std::wstring& sTexto) {
    if (FmStatus) FmStatus->Passo2(sTexto, -1);
}

ui::TrayIcon* IconeDaBandeja() { return FmStatus ? FmStatus->TrayIcon : nullptr; }

}  // namespace release
