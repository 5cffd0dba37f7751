#pragma once
// The two-bar progress window of the release: the upper bar counts the release's steps, the lower
// one the items of the current step. It stays on top and keeps coming to the front; closing it
// only hides it, and while it is hidden the step texts go to the tray icon as balloons.
#include <string>

#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Timer.h"
#include "ui/TrayIcon.h"

class TFmStatus : public ui::Form {
public:
    TFmStatus();

    ui::Label LbStatus1{this};
    ui::ProgressBar pbPassos{this};
    ui::Label LbStatus2{this};
    ui::ProgressBar PbPassos2{this};
    ui::Timer Timer1{3000};

    // The engine form's tray icon, where Passo1 reports while the window is hidden.
    ui::TrayIcon* TrayIcon = nullptr;

    // Every call ends by letting pending window messages run: that keeps the windows painted and
    // the tray menu answering between the steps of the release.
    void TotalPassos(int iTotalPassos);
    // An index of -1 moves the bar one step on (never past its end); another index is a position.
    void Passo1(const std::wstring& sTexto, int iPasso);
    void TotalPassos2(int iTotalPassos);
    void Passo2(const std::wstring& sTexto, int iPasso);
    void Timer1Timer();

    // Shows the window at the bottom right corner of the screen, above the task bar.
    void MostraNoCanto();
};

extern TFmStatus* FmStatus;
