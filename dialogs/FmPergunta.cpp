/*
 * Builds the message dialog in code and runs it. MostraMensagem fills the information panel, wraps
 * the text with AjustaString, sizes the form around the label and shows it modally; any button
 * click stores its caption in sResp and ends the modal loop. While the dialog is shown, OnResize
 * keeps it centred on the screen. The timer, started again by each plain activation, copies the
 * active form's caption into the title and brings the dialog to the front until its countdown runs
 * out. The Copiar menu item copies the last message shown.
 */
#include "dialogs/FmPergunta.h"

#include <algorithm>

#include "base/Texto.h"
#include "ui/Aplicacao.h"
#include "os/AreaTransferencia.h"

namespace dialogs {

namespace {

// Title of the parameter search window: while it is the active form the dialog leaves it in front.
const wchar_t* const kTituloPesquisaParametro = L"Pesquisar trecho de parâmetro";

}  // namespace

TfmPergunta::TfmPergunta() {
    SetCaption(L"Confirmação");
    BorderStyle = ui::Borda::Simples;
    MinimizeBox = false;
    MaximizeBox = false;
    StayOnTop = true;
    Centralizado = true;
    SetBorderWidth(10);

    pnlInformacao.SetBounds(2, 0, 0, 0);
    pnlInformacao.SetVisible(false);
    pnlInformacao.SetAutoSize(true);
    imgErro.SetBounds(0, 0, 32, 32);
    imgInformacao.SetBounds(0, 0, 32, 32);
    lblInfo.SetBounds(45, 0, 0, 0);
    btnInfoOk.SetBounds(3, 45, 66, 22);
    btnInfoOk.SetCaption(L"OK");
    btnInfoOk.OnClick = [this] { btnInfoOkClick(); };

    pnlPergunta.SetVisible(false);
    paTopo.SetBorderWidth(7);
    paTopo.SetAutoSize(true);
    Image1.SetBounds(7, 8, 34, 34);
    laMsg.SetBounds(53, 7, 0, 0);
    paBase.SetBorderWidth(1);
    paBase.SetAutoSize(true);
    paBase2.SetBorderWidth(1);
    paBase2.SetAutoSize(true);
    paBase2.SetVisible(false);
    // Left edges of the twelve buttons in a row, about 48 pixels apart; both rows use the same
    // columns.
    static constexpr int kColunas[12] = {1, 50, 98, 146, 194, 242, 291, 339, 388, 436, 484, 532};
    for (auto* fileira : {&botoesBase, &botoesBase2}) {
        for (size_t i = 0; i < fileira->size(); ++i) {
            ui::Button& botao = (*fileira)[i];
            botao.SetBounds(kColunas[i], 1, 43, 26);
            botao.SetVisible(false);
            // The lambda refers to the array element itself, which stays at the same address as
            // long as the form exists.
            botao.OnClick = [this, &botao] { bt1Click(botao); };
        }
    }

    Copiar1.OnClick = [this] { Copiar1Click(); };
    // Tag is the countdown in timer ticks: 3000 ticks of 20 ms each make about a minute of coming
    // to the front.
    tmr1.Tag = 3000;
    tmr1.OnTimer = [this] { tmr1Timer(); };
    OnResize = [this] { FormResize(); };
    OnShow = [this] { FormShow(); };
    OnActivate = [this](WORD estado) { WMActivate(estado); };
    SetAutoSize(true);
}

std::wstring TfmPergunta::AjustaString(const std::wstring& Str) const {
    // Allowed line width is the screen width minus 100 pixels, for example 1820 on a 1920-pixel
    // screen.
    const int W = ui::Aplicacao::LarguraTela() - 100;
    // Measured with the default control font, not the dialog's 9 points.
    const ui::Fonte padrao;
    auto largura = [&](const std::wstring& texto) { return ui::MedeTexto(padrao, texto).cx; };

    std::wstring resultado, linha;
    auto acrescenta = [&](const std::wstring& parte) {
        if (!resultado.empty()) resultado += L"\r\n";
        resultado += parte;
    };
    // The line grows one character at a time and is measured after each one; nothing else happens
    // while it fits.
    for (wchar_t caractere : Str) {
        linha += caractere;
        if (largura(linha) <= W) continue;
        // A line with no space cannot be broken at a word, so it is emitted as it stands,
        // including the character that made it too wide.
        if (linha.find(L' ') == std::wstring::npos) {
            acrescenta(linha);
            linha.clear();
            continue;
        }
        // Break at the last space that still leaves the line too wide, from the end backwards.
        const size_t passos = linha.size();
        // passos is the length before any split. Once a split has shortened the line to its
        // trimmed tail, the j > linha.size() test skips the steps that would point before its
        // start.
        for (size_t j = 1; j <= passos; ++j) {
            if (j > linha.size()) continue;
            size_t posicao = linha.size() - j;
            if (linha[posicao] == L' ' && largura(linha) > W) {
                acrescenta(base::Apara(linha.substr(0, posicao)));
                linha = base::Apara(linha.substr(posicao));
            }
        }
    }
    // Whatever remains after the last character becomes the final line, unbroken.
    if (!linha.empty()) acrescenta(linha);
    return resultado;
}

void TfmPergunta::MostraMensagem(const std::wstring& Str, bool bErro) {
    // Kept for Copiar1Click, so Ctrl+C copies the message as given, without the inserted line
    // breaks.
    sAreadeTransferencia = Str;
    imgInformacao.SetVisible(!bErro);
    imgErro.SetVisible(bErro);
    // Auto-size is turned off and the form shrunk to 1 by 1 so that the layout below starts from
    // nothing; auto-size comes back on once the label and the button are placed.
    SetAutoSize(false);
    SetBounds(Left(), Top(), 1, 1);
    SetCaption(bErro ? L"Erro" : L"Informação");
    pnlInformacao.SetVisible(true);
    lblInfo.SetCaption(AjustaString(Str));
    ui::Fonte fonte = lblInfo.Font();
    // The label is set to 9 points only after the wrapping, which was measured with the default
    // font.
    fonte.altura = ui::Fonte::AlturaDePontos(9);
    lblInfo.SetFont(fonte);
    pnlInformacao.Repaint();
    // The OK button sits 10 below the taller of icon and label. It is centred on the span from the
    // panel's left edge to the label's right edge: a label at 45 that is 300 wide puts the 66-wide
    // button at 345/2 − 33 = 139.
    btnInfoOk.SetTop(10 + std::max(imgInformacao.Height(), lblInfo.Height()));
    btnInfoOk.SetLeft((lblInfo.Left() + lblInfo.Width()) / 2 - btnInfoOk.Width() / 2);
    SetWidth(lblInfo.Left() + lblInfo.Width() + 20);
    btnInfoOk.SetCaption(L"OK");
    Repaint();
    SetAutoSize(true);
    ShowModal();
}

// Every button answers with its own caption, the information panel's OK included, so an
// information message leaves "OK" in sResp.
void TfmPergunta::bt1Click(const ui::Button& Sender) {
    sResp = Sender.Caption();
    SetModalResult(ui::mrOk);
}

void TfmPergunta::btnInfoOkClick() { bt1Click(btnInfoOk); }

// Centres the form on the screen again after every size change, so the auto-sized form does not
// drift off centre.
void TfmPergunta::FormResize() {
    SetBounds(ui::Aplicacao::LarguraTela() / 2 - Width() / 2, ui::Aplicacao::AlturaTela() / 2 - Height() / 2, Width(),
              Height());
}

void TfmPergunta::FormShow() {
    if (btnInfoOk.Exibido()) btnInfoOk.SetFocus();
    // bt0 is tried second, so it takes the focus when both buttons are showing.
    if (bt0.Exibido()) bt0.SetFocus();
}

void TfmPergunta::Copiar1Click() { os::CopiaParaAreaTransferencia(sAreadeTransferencia); }

// Each tick counts down and copies the active form's caption into this title. While that is the
// parameter search window, the tick ends before BringToFront and leaves that window in front; the
// countdown keeps running, and the timer is switched off only on a later tick that gets past the
// test.
void TfmPergunta::tmr1Timer() {
    tmr1.Tag -= 1;
    if (ui::Form* ativo = ui::Aplicacao::FormAtivo()) SetCaption(ativo->Caption());
    if (Caption() == kTituloPesquisaParametro) return;
    if (tmr1.Tag <= 0) tmr1.SetEnabled(false);
    BringToFront();
}

void TfmPergunta::WMActivate(WORD estado) {
    // Only the plain activation counts; a click that activates the window does not.
    if (estado == WA_ACTIVE) tmr1.SetEnabled(true);
}

}  // namespace dialogs
