/*
 * Makes one owned radio-button child per item and keeps the selection in the group rather than in
 * the buttons. A click on a child comes back through Escolhido, which re-marks every button and
 * fires OnClick. The group lays its children out in rows under the caption and paints its own
 * etched frame with the caption set into the top line.
 */
#include "ui/RadioGroup.h"

#include "ui/Escala.h"

namespace ui {

class RadioGroup::Opcao : public Controle {
public:
    Opcao(RadioGroup* grupo, int indice) : Controle(grupo), grupo_(grupo), indice_(indice) {}

    void AoComando(WORD notificacao) override {
        if (notificacao == BN_CLICKED) grupo_->Escolhido(indice_);
        if (notificacao == BN_KILLFOCUS) grupo_->PerdeuFoco();
    }
    void Marca(bool marcado) const {
        if (janela_) SendMessageW(janela_, BM_SETCHECK, marcado ? BST_CHECKED : BST_UNCHECKED, 0);
    }

protected:
    const wchar_t* ClasseJanela() const override { return L"BUTTON"; }
    // A plain BS_RADIOBUTTON does not check itself when clicked, so checks come only from Marca,
    // driven by the group's ItemIndex. BS_NOTIFY makes the button send the BN_KILLFOCUS that
    // AoComando passes on.
    DWORD Estilo() const override { return WS_CHILD | WS_TABSTOP | BS_RADIOBUTTON | BS_NOTIFY; }
    void AposCriarJanela() override { Marca(grupo_->ItemIndex() == indice_); }

private:
    RadioGroup* grupo_;
    int indice_;
};

RadioGroup::RadioGroup(Container* pai) : Container(pai) {}

RadioGroup::~RadioGroup() {
    DestroiJanela();
    botoes_.clear();
}

void RadioGroup::SetItems(const std::vector<std::wstring>& itens) {
    botoes_.clear();
    for (const auto& item : itens) {
        // Count() before the push is this item's index: for items {A, B}, A gets 0 and B gets 1,
        // because botoes_ was cleared first.
        auto opcao = std::make_unique<Opcao>(this, Count());
        opcao->SetCaption(item);
        opcao->SetEnabled(Enabled());
        // Only when the group's window already exists; the child's AposCriarJanela then sets its
        // check from ItemIndex.
        if (Janela()) opcao->CriaJanela();
        botoes_.push_back(std::move(opcao));
    }
    Dispoe();
}

const std::wstring& RadioGroup::Item(int indice) const { return botoes_.at(static_cast<size_t>(indice))->Caption(); }

// An index outside 0..Count()-1, such as -1, leaves every button unchecked.
void RadioGroup::SetItemIndex(int indice) {
    itemIndex_ = indice;
    for (int i = 0; i < Count(); ++i) botoes_[static_cast<size_t>(i)]->Marca(i == itemIndex_);
}

void RadioGroup::Escolhido(int indice) {
    SetItemIndex(indice);
    if (OnClick) OnClick();
}

void RadioGroup::PerdeuFoco() {
    HWND foco = GetFocus();
    if (foco && Janela() && IsChild(Janela(), foco)) return;  // moved to another item of the group
    if (OnExit) OnExit();
}

void RadioGroup::SetEnabled(bool valor) {
    Container::SetEnabled(valor);
    for (auto& opcao : botoes_) opcao->SetEnabled(valor);
}

void RadioGroup::SetBounds(int left, int top, int width, int height) {
    Container::SetBounds(left, top, width, height);
    Dispoe();
}

void RadioGroup::Dispoe() {
    if (botoes_.empty()) return;
    // Rows share the height below an 18-pixel caption band and a 4-pixel bottom margin, each row
    // capped at 20: height 100 with 4 items gives (100-18-4)/4 = 19, with tops at 18, 37, 56 and
    // 75.
    const int topo = 18, altura = (Height() - topo - 4) / Count();
    for (int i = 0; i < Count(); ++i)
        botoes_[static_cast<size_t>(i)]->SetBounds(10, topo + i * altura, Width() - 20, std::min(altura, 20));
}

bool RadioGroup::TrataMensagem(UINT mensagem, WPARAM, LPARAM, LRESULT& resultado) {
    if (mensagem != WM_PAINT) return false;
    // The frame with the caption set into its top line.
    PAINTSTRUCT pintura;
    HDC dc = BeginPaint(janela_, &pintura);
    os::HandleGdi fonte = Font().Cria();
    HGDIOBJ anterior = SelectObject(dc, fonte.get());
    SIZE texto{};
    GetTextExtentPoint32W(dc, Caption().c_str(), static_cast<int>(Caption().size()), &texto);
    RECT area;
    GetClientRect(janela_, &area);
    RECT moldura{0, texto.cy / 2, area.right, area.bottom};
    DrawEdge(dc, &moldura, EDGE_ETCHED, BF_RECT);
    SetBkColor(dc, Color());
    SetTextColor(dc, Font().cor);
    const int margem = ParaPixels(8);
    RECT legenda{margem, 0, margem + texto.cx, texto.cy};
    ExtTextOutW(dc, margem, 0, ETO_OPAQUE, &legenda, Caption().c_str(), static_cast<UINT>(Caption().size()), nullptr);
    SelectObject(dc, anterior);
    EndPaint(janela_, &pintura);
    resultado = 0;
    return true;
}

}  // namespace ui
