#pragma once
// The two-bar progress window of the release: the upper bar counts the release's steps, the lower
// one the items of the current step. It stays on top and keeps coming to the front; closing it
// only hides it, and while it is hidden the step texts go to the tray icon as balloons. It is the
// panel the release reports to while it runs.
#include <string>

#include "release/janelas/MensagensRelease.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PopupMenu.h"
#include "ui/ProgressBar.h"
#include "ui/Timer.h"
#include "ui/TrayIcon.h"

namespace release::janelas {

class TFmStatus : public ui::Form, public MensagensRelease {
public:
    TFmStatus();

    ui::Label LbStatus1{this};
    ui::ProgressBar pbPassos{this};
    ui::Label LbStatus2{this};
    ui::ProgressBar PbPassos2{this};
    ui::Timer Timer1{3000};

    // The release's tray icon: active only while the release runs. Passo1 reports to it while the
    // window is hidden.
    ui::TrayIcon TrayIcon;
    ui::PopupMenu PopupMenu1;
    ui::ItemPopup A1{&PopupMenu1, L"Abortar"};

    // Every call ends by letting pending window messages run: that keeps the windows painted and
    // the tray menu answering between the steps of the release.
    void TotalPassos(int iTotalPassos) override;
    // An index of -1 moves the bar one step on (never past its end); another index is a position.
    void Passo1(const std::wstring& sTexto, int iPasso) override;
    void TotalPassos2(int iTotalPassos) override;
    void Passo2(const std::wstring& sTexto, int iPasso) override;
    void MostraLinha(const std::wstring& sTexto) override { LbStatus2.SetCaption(sTexto); }
    void BalaoDeErro(const std::wstring& sTitulo, const std::wstring& sTexto) override;
    void Timer1Timer();
    // Shows the window again, at the bottom right corner.
    void TrayIconDblClick();
    // Ends the program at once, cutting off the running step; what the step started ends with it.
    void A1Click();

    // Shows the window at the bottom right corner of the screen, above the task bar.
    void MostraNoCanto();
};

}  // namespace release::janelas
