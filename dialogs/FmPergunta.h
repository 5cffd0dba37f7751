#pragma once
// The program's own message dialog: wraps long messages to the screen width, stays in front of
// other windows for about a minute and copies the message with Ctrl+C.
#include <array>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/ItemMenu.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Picture.h"
#include "ui/Timer.h"

namespace dialogs {

class TfmPergunta : public ui::Form {
public:
    TfmPergunta();

    ui::Panel pnlInformacao{this};
    ui::Picture imgErro{&pnlInformacao, IDI_ERROR};
    ui::Picture imgInformacao{&pnlInformacao, IDI_INFORMATION};
    ui::Label lblInfo{&pnlInformacao};
    ui::Button btnInfoOk{&pnlInformacao};

    // The question layout: part of the form, shown by none of the routines.
    ui::Panel pnlPergunta{this};
    ui::Panel paTopo{&pnlPergunta};
    ui::Picture Image1{&paTopo, IDI_QUESTION};
    ui::Label laMsg{&paTopo};
    ui::Panel paBase{&pnlPergunta};
    ui::Panel paBase2{&pnlPergunta};
    std::array<ui::Button, 12> botoesBase{ui::Button(&paBase), ui::Button(&paBase), ui::Button(&paBase),
                                          ui::Button(&paBase), ui::Button(&paBase), ui::Button(&paBase),
                                          ui::Button(&paBase), ui::Button(&paBase), ui::Button(&paBase),
                                          ui::Button(&paBase), ui::Button(&paBase), ui::Button(&paBase)};
    std::array<ui::Button, 12> botoesBase2{ui::Button(&paBase2), ui::Button(&paBase2), ui::Button(&paBase2),
                                           ui::Button(&paBase2), ui::Button(&paBase2), ui::Button(&paBase2),
                                           ui::Button(&paBase2), ui::Button(&paBase2), ui::Button(&paBase2),
                                           ui::Button(&paBase2), ui::Button(&paBase2), ui::Button(&paBase2)};
    ui::Button& bt0 = botoesBase[0];

    ui::ItemMenu Copiar1{this, L"Copiar", 'C', true};
    ui::Timer tmr1{20};

    // The message with line breaks so that no line is wider than the screen allows.
    std::wstring AjustaString(const std::wstring& Str) const;
    // Prepares and shows the message modally; used by MostraInformacao and MostraErro.
    void MostraMensagem(const std::wstring& Str, bool bErro);

    const std::wstring& Resposta() const { return sResp; }
    const std::wstring& TextoParaCopiar() const { return sAreadeTransferencia; }

    void bt1Click(const ui::Button& Sender);
    void btnInfoOkClick();
    void FormResize();
    void FormShow();
    void Copiar1Click();
    void tmr1Timer();
    void WMActivate(WORD estado);

private:
    std::wstring sResp;
    std::wstring sAreadeTransferencia;
};

}  // namespace dialogs
