/*
 * Drives the release's status window: an upper bar and label for the whole release, a lower bar
 * and label for the current step, a tray icon and a timer that keeps the window on top.
 * TotalPassos resets both bars and TotalPassos2 only the lower one, while Passo1 and Passo2 move
 * them. Each of these pumps messages, so the window repaints while the release keeps the thread
 * busy.
 */
#include "release/janelas/FmStatus.h"

#include "ui/Aplicacao.h"
#include "ui/LacoMensagens.h"

namespace release::janelas {

namespace {

void MoveBarra(ui::ProgressBar& barra, int iPasso) {
    // -1 moves one item on and stops at Max; a larger number is clamped, so 12 on a bar of 10 sets
    // 10; otherwise the number is the position.
    if (iPasso == -1) {
        if (barra.Position() < barra.Max()) barra.SetPosition(barra.Position() + 1);
    } else if (iPasso > barra.Max()) {
        barra.SetPosition(barra.Max());
    } else {
        barra.SetPosition(iPasso);
    }
}

}  // namespace

TFmStatus::TFmStatus() {
    SetCaption(L"Gerador de Instaladores do Orvana3");
    BorderStyle = ui::Borda::Simples;
    MinimizeBox = false;
    MaximizeBox = false;
    StayOnTop = true;
    const ui::Fonte tahoma{L"Tahoma", 11};
    SetFont(tahoma);
    SetClientSize(343, 68);

    LbStatus1.SetFont(tahoma);
    LbStatus1.SetBounds(4, 2, 0, 0);
    LbStatus1.SetCaption(L"Passo");
    pbPassos.SetBounds(4, 14, 337, 17);
    LbStatus2.SetFont(ui::Fonte{L"Tahoma", 9});
    LbStatus2.SetBounds(4, 35, 0, 0);
    LbStatus2.SetCaption(L"Passo 2");
    PbPassos2.SetBounds(4, 46, 337, 17);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer1.SetEnabled(true);

    TrayIcon.Hint = ui::Aplicacao::Titulo();
    TrayIcon.PopupMenu = &PopupMenu1;
    TrayIcon.OnDblClick = [this] { TrayIconDblClick(); };
    A1.OnClick = [this] { A1Click(); };
}

void TFmStatus::TotalPassos(int iTotalPassos) {
    pbPassos.SetMax(iTotalPassos);
    pbPassos.SetPosition(0);
    // The lower bar is emptied; TotalPassos2 sets its length for each step.
    PbPassos2.SetMax(0);
    PbPassos2.SetPosition(0);
    ui::ProcessaMensagens();
}

void TFmStatus::Passo1(const std::wstring& sTexto, int iPasso) {
    LbStatus1.SetCaption(sTexto);
    // An upper step also replaces the lower label's text.
    LbStatus2.SetCaption(sTexto);
    MoveBarra(pbPassos, iPasso);
    // While the window is hidden, the step shows as a five-second balloon instead.
    if (!Visible()) TrayIcon.BalloonHint(L"Instalador Versão O3", sTexto, ui::TipoBalao::Informacao, 5000, false);
    ui::ProcessaMensagens();
}

void TFmStatus::TotalPassos2(int iTotalPassos) {
    PbPassos2.SetMax(iTotalPassos);
    PbPassos2.SetPosition(0);
    ui::ProcessaMensagens();
}

void TFmStatus::Passo2(const std::wstring& sTexto, int iPasso) {
    LbStatus2.SetCaption(sTexto);
    MoveBarra(PbPassos2, iPasso);
    ui::ProcessaMensagens();
}

void TFmStatus::BalaoDeErro(const std::wstring& sTitulo, const std::wstring& sTexto) {
    TrayIcon.BalloonHint(sTitulo, sTexto, ui::TipoBalao::Erro, 30000, false);
}

void TFmStatus::Timer1Timer() {
    // Nothing happens while the window is hidden or before its handle exists.
    if (!Visible() || !Janela()) return;
    // To the front without activating: the maker may be typing into another program.
    SetWindowPos(Janela(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ui::ProcessaMensagens();
}

void TFmStatus::MostraNoCanto() {
    auto posiciona = [this] {
        SetBounds(ui::Aplicacao::LarguraTela() - Width() - 5, ui::Aplicacao::AlturaTela() - Height() - 40, Width(),
                  Height());
    };
    // posiciona runs before and after Show, each time from the current Width and Height, 5 pixels
    // from the right and 40 from the bottom of the screen.
    posiciona();
    Show();
    posiciona();
    ui::ProcessaMensagens();
}

}  // namespace release::janelas
