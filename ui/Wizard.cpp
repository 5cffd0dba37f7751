/*
 * Pages register with the wizard as they are built, and the first one added becomes active.
 * SetActivePage runs the page's hooks around a visibility swap. AtualizaEstado makes the header,
 * the buttons, the layout and the route map follow the active page. Vizinha walks the page list
 * and skips disabled pages, which decides both whether Back and Next are enabled and where they
 * lead.
 */
#include "ui/Wizard.h"

#include <algorithm>

#include "ui/Escala.h"

namespace ui {

// The route map: the page captions, the active one in bold, disabled ones greyed. Painted, not
// clickable.
class Wizard::MapaRota : public Container {
public:
    explicit MapaRota(Wizard* wizard) : Container(wizard), wizard_(wizard) { SetColor(RGB(255, 255, 255)); }

protected:
    bool TrataMensagem(UINT mensagem, WPARAM, LPARAM, LRESULT& resultado) override {
        if (mensagem != WM_PAINT) return false;
        PAINTSTRUCT pintura;
        HDC dc = BeginPaint(janela_, &pintura);
        RECT area;
        GetClientRect(janela_, &area);
        FillRect(dc, &area, Pincel());
        SetBkMode(dc, TRANSPARENT);
        Fonte normal = Font(), negrito = Font();
        negrito.negrito = true;
        os::HandleGdi fonteNormal = normal.Cria(), fonteNegrito = negrito.Cria();
        HGDIOBJ anterior = SelectObject(dc, fonteNormal.get());
        // y is in unscaled units and goes through ParaPixels for each line: rows start at 12 and
        // step by 20, each 18 high, so the third caption spans 52 to 70 before scaling.
        int y = 12;
        for (WizardPage* pagina : wizard_->Pages()) {
            bool ativa = pagina == wizard_->ActivePage();
            SelectObject(dc, ativa ? fonteNegrito.get() : fonteNormal.get());
            SetTextColor(dc, pagina->Enabled() ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
            RECT linha{ParaPixels(10), ParaPixels(y), area.right - ParaPixels(4), ParaPixels(y + 18)};
            DrawTextW(dc, pagina->Caption().c_str(), -1, &linha, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            y += 20;
        }
        SelectObject(dc, anterior);
        EndPaint(janela_, &pintura);
        resultado = 0;
        return true;
    }

private:
    Wizard* wizard_;
};

// The page is hidden before it registers, and AdicionaPagina shows it again only if it is the
// first, so every other page starts hidden.
WizardPage::WizardPage(Wizard* wizard) : Container(wizard), wizard_(wizard) {
    SetVisible(false);
    wizard_->AdicionaPagina(this);
}

void WizardPage::SetButtonEnabled(BotaoWizard botao, bool habilitado) {
    if (habilitado)
        EnabledButtons.insert(botao);
    else
        EnabledButtons.erase(botao);
    wizard_->AtualizaEstado();
}

void WizardPage::SetEnabled(bool valor) {
    Container::SetEnabled(valor);
    // A page's enabling changes which pages Vizinha skips, so the active page's Back and Next must
    // be recomputed.
    wizard_->AtualizaEstado();
}

Wizard::Wizard(Container* pai) : Container(pai), mapa_(std::make_unique<MapaRota>(this)) {
    SetColor(RGB(255, 255, 255));
    Fonte negrito = titulo_.Font();
    negrito.negrito = true;
    titulo_.SetFont(negrito);
    // The subtitle wraps inside the header.
    subtitulo_.SetAutoSize(false);
    subtitulo_.WordWrap = true;
    const std::pair<Button*, const wchar_t*> legendas[] = {{&start_, L"Reiniciar Configuração"},
                                                           {&back_, L"< &Voltar"},
                                                           {&next_, L"&Proximo >"},
                                                           {&finish_, L"&Concluído"},
                                                           {&cancel_, L"Cancelar"}};
    for (auto [botao, legenda] : legendas) botao->SetCaption(legenda);
    start_.OnClick = [this] { ClicaStart(); };
    back_.OnClick = [this] { ClicaBack(); };
    next_.OnClick = [this] { ClicaNext(); };
    finish_.OnClick = [this] { ClicaFinish(); };
    cancel_.OnClick = [this] { ClicaCancel(); };
    next_.Default = true;
}

Wizard::~Wizard() { DestroiJanela(); }

void Wizard::AdicionaPagina(WizardPage* pagina) {
    paginas_.push_back(pagina);
    if (!ativa_) {
        ativa_ = pagina;
        pagina->SetVisible(true);
    }
    Dispoe();
}

Button& Wizard::Botao(BotaoWizard botao) {
    switch (botao) {
    case BotaoWizard::Start:
        return start_;
    case BotaoWizard::Back:
        return back_;
    case BotaoWizard::Next:
        return next_;
    case BotaoWizard::Finish:
        return finish_;
    case BotaoWizard::Cancel:
        break;
    }
    return cancel_;
}

// Steps by passo from the active page until it finds an enabled page or runs off the list. With
// pages A, B (disabled) and C and A active, Vizinha(1) returns C and Vizinha(-1) returns null.
WizardPage* Wizard::Vizinha(int passo) const {
    auto atual = std::find(paginas_.begin(), paginas_.end(), ativa_);
    if (atual == paginas_.end()) return nullptr;
    for (auto i = atual - paginas_.begin() + passo; i >= 0 && i < static_cast<long>(paginas_.size()); i += passo)
        if (paginas_[static_cast<size_t>(i)]->Enabled()) return paginas_[static_cast<size_t>(i)];
    return nullptr;
}

WizardPage* Wizard::NextPage() const { return Vizinha(1); }
WizardPage* Wizard::PriorPage() const { return Vizinha(-1); }

void Wizard::SetActivePage(WizardPage* pagina) {
    // A null page is ignored, so Back on the first enabled page or Next on the last does nothing.
    if (!pagina) return;
    // OnEnterPage runs before ativa_ changes, so inside it ActivePage() still returns the page
    // being left.
    if (pagina->OnEnterPage) pagina->OnEnterPage();
    WizardPage* anterior = std::exchange(ativa_, pagina);
    if (anterior && anterior != pagina) anterior->SetVisible(false);
    pagina->SetVisible(true);
    AtualizaEstado();
    // UpdateWindow paints at once, so OnPage runs after the new page has been drawn.
    if (janela_) UpdateWindow(janela_);
    if (pagina->OnPage) pagina->OnPage();
}

void Wizard::ClicaStart() {
    auto primeira = std::find_if(paginas_.begin(), paginas_.end(), [](WizardPage* p) { return p->Enabled(); });
    if (primeira != paginas_.end()) SetActivePage(*primeira);
}

void Wizard::ClicaBack() { SetActivePage(PriorPage()); }

void Wizard::ClicaNext() {
    if (!ativa_) return;
    bool parar = false;
    // The page's handler can set parar to keep the wizard on the current page.
    if (ativa_->OnNextButtonClick) ativa_->OnNextButtonClick(parar);
    if (!parar) SetActivePage(NextPage());
}

void Wizard::ClicaFinish() {
    if (OnFinishButtonClick) OnFinishButtonClick();
}

void Wizard::ClicaCancel() {
    bool parar = false;
    // The page's handler runs first and can stop the wizard-wide OnCancelButtonClick; with no
    // active page, only the wizard-wide handler runs.
    if (ativa_ && ativa_->OnCancelButtonClick) ativa_->OnCancelButtonClick(parar);
    if (!parar && OnCancelButtonClick) OnCancelButtonClick();
}

void Wizard::AtualizaEstado() {
    if (!ativa_) return;
    titulo_.SetCaption(ativa_->Title);
    subtitulo_.SetCaption(ativa_->Subtitle);
    // A button is enabled only when the page lists it as enabled and the move is possible: Back
    // needs an enabled earlier page, Next an enabled later one.
    const std::pair<BotaoWizard, bool> automaticos[] = {
        {BotaoWizard::Start, true},
        {BotaoWizard::Back, PriorPage() != nullptr},
        {BotaoWizard::Next, NextPage() != nullptr},
        {BotaoWizard::Finish, true},
        {BotaoWizard::Cancel, true},
    };
    for (auto [tipo, possivel] : automaticos) {
        Button& botao = Botao(tipo);
        botao.SetVisible(ativa_->VisibleButtons.contains(tipo));
        botao.SetEnabled(possivel && ativa_->EnabledButtons.contains(tipo));
    }
    Dispoe();
    // The bold active caption and the greyed disabled ones depend on this state, so the map is
    // repainted.
    if (mapa_->Janela()) InvalidateRect(mapa_->Janela(), nullptr, TRUE);
}

void Wizard::SetBounds(int left, int top, int width, int height) {
    Container::SetBounds(left, top, width, height);
    Dispoe();
}

void Wizard::CriaJanela() {
    Container::CriaJanela();
    Dispoe();
}

void Wizard::Dispoe() {
    const int largura = Width(), altura = Height();
    // In a 600x400 wizard, the pages get 470 by 284 below the 74-pixel header, and the map runs
    // 358 high, down to the button bar.
    const int alturaPaginas = std::max(0, altura - kAlturaBarraBotoes - kAlturaCabecalho);
    mapa_->SetBounds(0, 0, kLarguraMapa, std::max(0, altura - kAlturaBarraBotoes));
    titulo_.SetBounds(kLarguraMapa + 12, 10, 0, 0);
    subtitulo_.SetBounds(kLarguraMapa + 24, 26, std::max(0, largura - kLarguraMapa - 32), kAlturaCabecalho - 28);
    for (WizardPage* pagina : paginas_)
        pagina->SetBounds(kLarguraMapa, kAlturaCabecalho, std::max(0, largura - kLarguraMapa), alturaPaginas);

    // The bar's visible buttons, right-aligned, each as wide as its caption needs.
    int x = largura - 8;
    // Buttons are 25 high and centred in the 42-pixel bar: at height 400 the top is 358 + 8 = 366.
    const int topo = altura - kAlturaBarraBotoes + (kAlturaBarraBotoes - 25) / 2;
    // Buttons are placed right to left, so Cancel sits rightmost. The gap is 12 after Cancel and 4
    // after the others, and hidden buttons take no space.
    for (BotaoWizard tipo :
         {BotaoWizard::Cancel, BotaoWizard::Finish, BotaoWizard::Next, BotaoWizard::Back, BotaoWizard::Start}) {
        Button& botao = Botao(tipo);
        if (!botao.Visible()) continue;
        int larguraBotao = std::max(75, static_cast<int>(MedeTexto(botao.Font(), botao.Caption()).cx) + 20);
        x -= larguraBotao;
        botao.SetBounds(x, topo, larguraBotao, 25);
        x -= tipo == BotaoWizard::Cancel ? 12 : 4;
    }
}

}  // namespace ui
