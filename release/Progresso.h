#pragma once
// The lower bar of the release's progress window and the release's tray icon, when they exist: the
// tool modes run the same operations without the progress window.
#include <string>

#include "ui/TrayIcon.h"

namespace release {

void AnunciaTotal(int iTotalPassos);
// Shows the text and moves the lower bar one item on.
void AnunciaPasso(const std::wstring& sTexto);
// The tray icon the progress window reports to; null without one.
ui::TrayIcon* IconeDaBandeja();

}  // namespace release
