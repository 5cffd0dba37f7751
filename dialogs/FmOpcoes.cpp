/*
 * Builds the release options form in code: a label with a reminder about manual updates, six check
 * boxes with their starting marks, and Ok and Cancel buttons that set the modal result and close
 * the form. When the form closes, OnClose counts the checked boxes into iPassos, which the caller
 * reads once the dialog has ended.
 */
#include "dialogs/FmOpcoes.h"

#include <vector>

// Global instance pointer, null until something assigns it.
TFmOpcoes* FmOpcoes = nullptr;

TFmOpcoes::TFmOpcoes() {
    SetCaption(L"Opções");
    BorderStyle = ui::Borda::Simples;
    // Minimise only and no system menu: the title bar has no close box (and so no button at all).
    SystemMenu = false;
    MaximizeBox = false;
    Centralizado = true;
    const ui::Fonte tahoma{L"Tahoma", 11};
    SetFont(tahoma);
    // The 189-pixel height is split between the two group boxes: the options take the top 152 and
    // the bottom bar takes 37.
    SetClientSize(542, 189);

    GroupBox2.SetFont(tahoma);
    GroupBox2.SetBounds(0, 189 - 37, 542, 37);
    GroupBox1.SetFont(tahoma);
    GroupBox1.SetBounds(0, 0, 542, 189 - 37);
    GroupBox1.SetCaption(L" Opções ");

    Label1.SetFont(ui::Fonte{L"Tahoma", 11, false, RGB(128, 0, 0)});
    Label1.SetAutoSize(false);
    Label1.SetBounds(16, 16, 514, 39);
    Label1.SetCaption(
        L"Lembre-se que se houver atualização de componentes ou DLL's, deve ser feita a atualização "
        L"manualmente.\r\n"
        L"     -> Pasta das BPL''s: X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Arquivos\\Componentes\\\r\n"
        L"     -> Pasta das DLL''s: X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Arquivos\\DLL\\");

    // Each entry holds a reference to the form's own check box, so the loop configures the members
    // themselves. Four boxes start checked and the two FTP options start unchecked.
    const struct {
        ui::CheckBox& caixa;
        int left, top, width;
        const wchar_t* legenda;
        bool marcada;
    } caixas[] = {
        {CkCompilarBplEspecifica, 16, 65, 260, L"Compilar BPL's Especificas", true},
        {CkAtualizarCompiladoBpl, 16, 85, 260, L"Atualizar C:\\Compilado\\BPLEspecifica\\", true},
        {CkTesteAbertura, 270, 85, 260, L"Testar Abertura das BPL's Especificas", true},
        {CkVersao, 16, 125, 260, L"Fazer Versão do Sistema", true},
        {CkArquivoAtualizacaoFTP, 16, 105, 245, L"Criar Arquivos Atualização Via FTP", false},
        {CkEnviaArquivosFTP, 270, 105, 245, L"Enviar Arquivos Atualizados para FTP", false},
    };
    for (const auto& c : caixas) {
        // The boxes use Arial at size 13 instead of the form's Tahoma.
        c.caixa.SetFont(ui::Fonte{L"Arial", 13});
        c.caixa.SetBounds(c.left, c.top, c.width, 17);
        c.caixa.SetCaption(c.legenda);
        c.caixa.SetChecked(c.marcada);
    }

    btOk.SetFont(tahoma);
    btOk.SetBounds(16, 6, 75, 25);
    btOk.SetCaption(L"Ok");
    btOk.OnClick = [this] { btOkClick(); };
    BtCancelar.SetFont(tahoma);
    BtCancelar.SetBounds(97, 6, 75, 25);
    BtCancelar.SetCaption(L"Cancelar");
    BtCancelar.OnClick = [this] { BtCancelarClick(); };
    OnClose = [this] { FormClose(); };
}

void TFmOpcoes::btOkClick() {
    // The modal result is set before Close, so the caller can tell Ok from Cancel.
    SetModalResult(ui::mrOk);
    Close();
}

void TFmOpcoes::BtCancelarClick() {
    SetModalResult(ui::mrCancel);
    Close();
}

// Walks the whole control tree depth-first with an explicit stack, so check boxes nested inside
// group boxes are counted too. Each checked box at any depth adds one; the four boxes checked from
// the start give 4 when left untouched.
void TFmOpcoes::FormClose() {
    // Reset first, so a later close counts afresh instead of adding to the earlier total.
    iPassos = 0;
    std::vector<const ui::Container*> pendentes{this};
    while (!pendentes.empty()) {
        const ui::Container* atual = pendentes.back();
        pendentes.pop_back();
        for (const ui::Controle* filho : atual->Filhos()) {
            if (auto* caixa = dynamic_cast<const ui::CheckBox*>(filho); caixa && caixa->Checked()) ++iPassos;
            if (auto* container = dynamic_cast<const ui::Container*>(filho)) pendentes.push_back(container);
        }
    }
}
