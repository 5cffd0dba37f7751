/*
 * Lays out the release options dialog and reads it back. kLugares ties each release::Opcao, by its
 * number, to a pointer to one check box member and its place, so the constructor and Escolha both
 * walk release::kOpcoes and reach the same box for each option. The constructor takes each caption
 * and initial state from that table; Escolha reads the boxes into an EscolhaRelease once the
 * dialog has closed.
 */
#include "release/janelas/FmOpcoes.h"

namespace release::janelas {

namespace {

// The box is a pointer to member, so one constant table serves any TFmOpcoes object.
struct Lugar {
    ui::CheckBox TFmOpcoes::*caixa;
    int left, top, width;
};
// The boxes by release::Opcao.
constexpr Lugar kLugares[release::kNumeroOpcoes] = {
    {&TFmOpcoes::CkCompilarBplEspecifica, 16, 65, 260},  {&TFmOpcoes::CkAtualizarCompiladoBpl, 16, 85, 260},
    {&TFmOpcoes::CkTesteAbertura, 270, 85, 260},         {&TFmOpcoes::CkVersao, 16, 125, 260},
    {&TFmOpcoes::CkArquivoAtualizacaoFTP, 16, 105, 245}, {&TFmOpcoes::CkEnviaArquivosFTP, 270, 105, 245},
};

}  // namespace

TFmOpcoes::TFmOpcoes() {
    SetCaption(L"Opções");
    BorderStyle = ui::Borda::Simples;
    // Minimise only and no system menu: the title bar has no close box (and so no button at all).
    SystemMenu = false;
    MaximizeBox = false;
    Centralizado = true;
    const ui::Fonte tahoma{L"Tahoma", 11};
    SetFont(tahoma);
    SetClientSize(542, 189);

    GroupBox2.SetFont(tahoma);
    // The 189-high client area splits into the options box above, 152 high, and the 37-high button
    // strip below.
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

    // Each option's box at its place; caption and initial state come from the release's table.
    for (const release::DefinicaoOpcao& definicao : release::kOpcoes) {
        // The option's enum value indexes kLugares, so kLugares must list its boxes in
        // release::Opcao order.
        const Lugar& lugar = kLugares[static_cast<size_t>(definicao.opcao)];
        ui::CheckBox& caixa = this->*lugar.caixa;
        caixa.SetFont(ui::Fonte{L"Arial", 13});
        caixa.SetBounds(lugar.left, lugar.top, lugar.width, 17);
        caixa.SetCaption(definicao.legenda);
        caixa.SetChecked(definicao.marcada);
    }

    btOk.SetFont(tahoma);
    btOk.SetBounds(16, 6, 75, 25);
    btOk.SetCaption(L"Ok");
    btOk.OnClick = [this] { btOkClick(); };
    BtCancelar.SetFont(tahoma);
    BtCancelar.SetBounds(97, 6, 75, 25);
    BtCancelar.SetCaption(L"Cancelar");
    BtCancelar.OnClick = [this] { BtCancelarClick(); };
}

void TFmOpcoes::btOkClick() {
    // The modal result is set before closing, so the caller sees mrOk.
    SetModalResult(ui::mrOk);
    Close();
}

void TFmOpcoes::BtCancelarClick() {
    SetModalResult(ui::mrCancel);
    Close();
}

release::EscolhaRelease TFmOpcoes::Escolha() const {
    release::EscolhaRelease escolha;
    // Each option is marked by its box's Checked state, through the same kLugares entry the
    // constructor placed it with.
    for (const release::DefinicaoOpcao& definicao : release::kOpcoes)
        escolha.Marca(definicao.opcao, (this->*kLugares[static_cast<size_t>(definicao.opcao)].caixa).Checked());
    return escolha;
}

}  // namespace release::janelas
