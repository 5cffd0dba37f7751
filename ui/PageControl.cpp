/*
 * Keeps the list of sheets, the active sheet, and a system tab control inside the container's
 * window. Sheets add and remove themselves in their constructor and destructor. Each change to a
 * sheet's tab, its caption or the active sheet rebuilds the tab items from Abas(), and where sizes
 * can change the sheets are laid out again. Only the active sheet is visible; a selection change
 * in the tab control comes back as SetActivePage and OnChange.
 */
#include "ui/PageControl.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/Escala.h"

namespace ui {

TabSheet::TabSheet(PageControl* pageControl) : Container(pageControl), pageControl_(pageControl) {
    pageControl_->AdicionaPagina(this);
}

// Needs the page control to still exist, which its declaration order guarantees.
TabSheet::~TabSheet() { pageControl_->RemovePagina(this); }

void TabSheet::SetTabVisible(bool valor) {
    if (valor == tabVisible_) return;
    tabVisible_ = valor;
    pageControl_->AbaMudou(this);
}

void TabSheet::SetCaption(const std::wstring& texto) {
    Container::SetCaption(texto);
    pageControl_->AtualizaAbas();
}

PageControl::PageControl(Container* pai) : Container(pai) {}

PageControl::~PageControl() { DestroiJanela(); }

std::vector<TabSheet*> PageControl::Abas() const {
    std::vector<TabSheet*> abas;
    // Sheets whose tab is hidden are skipped; the order follows paginas_.
    std::copy_if(paginas_.begin(), paginas_.end(), std::back_inserter(abas),
                 [](TabSheet* p) { return p->TabVisible(); });
    return abas;
}

void PageControl::AdicionaPagina(TabSheet* pagina) {
    paginas_.push_back(pagina);
    // The first sheet added becomes active and visible, and every later one starts hidden: adding
    // A, B and C leaves A shown.
    pagina->SetVisible(!ativa_);
    if (!ativa_) ativa_ = pagina;
    AtualizaAbas();
    Dispoe();
}

void PageControl::RemovePagina(TabSheet* pagina) {
    std::erase(paginas_, pagina);
    if (ativa_ == pagina) {
        ativa_ = nullptr;
        // ativa_ is cleared first, so SetActivePage does not hide the sheet being destroyed. The
        // first sheet that still has a tab takes over; if there is none, no sheet is active.
        if (auto abas = Abas(); !abas.empty()) SetActivePage(abas.front());
    }
    AtualizaAbas();
}

void PageControl::SetActivePage(TabSheet* pagina) {
    // Null, the current sheet and sheets without a tab are ignored.
    if (!pagina || pagina == ativa_ || !pagina->TabVisible()) return;
    // So is a sheet that does not belong to this control.
    if (std::find(paginas_.begin(), paginas_.end(), pagina) == paginas_.end()) return;
    if (ativa_) ativa_->SetVisible(false);
    ativa_ = pagina;
    ativa_->SetVisible(true);
    AtualizaAbas();
}

// As a person expects from a row of tabs: when the shown sheet loses its tab, the next tab to the
// right takes its place, else the nearest one to the left.
void PageControl::AbaMudou(TabSheet* pagina) {
    // Example: tabs A, B and C with B shown. Hiding B's tab shows C, or A if C has no tab, or
    // nothing if neither has one. The forward search starts at B itself, which already fails
    // TabVisible; the reverse iterator built from posicao starts at the sheet before B.
    if (pagina == ativa_ && !pagina->TabVisible()) {
        auto posicao = std::find(paginas_.begin(), paginas_.end(), pagina);
        auto proxima = std::find_if(posicao, paginas_.end(), [](TabSheet* p) { return p->TabVisible(); });
        auto anterior = std::find_if(std::make_reverse_iterator(posicao), paginas_.rend(),
                                     [](TabSheet* p) { return p->TabVisible(); });
        pagina->SetVisible(false);
        ativa_ = proxima != paginas_.end() ? *proxima : anterior != paginas_.rend() ? *anterior : nullptr;
        if (ativa_) ativa_->SetVisible(true);
    } else if (!ativa_ && pagina->TabVisible()) {
        ativa_ = pagina;
        ativa_->SetVisible(true);
    }
    AtualizaAbas();
    Dispoe();
}

void PageControl::AtualizaAbas() {
    if (!abas_) return;
    // The items are deleted and inserted again rather than edited, so each tab index matches a
    // position in Abas().
    SendMessageW(abas_, TCM_DELETEALLITEMS, 0, 0);
    const std::vector<TabSheet*> abas = Abas();
    for (size_t i = 0; i < abas.size(); ++i) {
        std::wstring legenda = abas[i]->Caption();
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = legenda.data();
        SendMessageW(abas_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    auto ativa = std::find(abas.begin(), abas.end(), ativa_);
    // When the active sheet has no tab, or there is none, no selection is set.
    if (ativa != abas.end()) SendMessageW(abas_, TCM_SETCURSEL, static_cast<WPARAM>(ativa - abas.begin()), 0);
}

void PageControl::SetBounds(int left, int top, int width, int height) {
    Container::SetBounds(left, top, width, height);
    Dispoe();
}

// The sheets fill the area below the tabs. Without a window that area is estimated from a row of
// tabs of the usual height; the window's own measure replaces it once there is one.
void PageControl::Dispoe() {
    // The estimate without a window: margins of 4 units at the sides and bottom and 24 at the top.
    // Example: a 200×150 control places the sheets at (4,24) with a size of 192×122.
    RECT area{4, 24, Width() - 4, Height() - 4};
    if (abas_) {
        // The tab window measures in the screen's pixels.
        RECT pixels{0, 0, ParaPixels(Width()), ParaPixels(Height())};
        // The tab control covers the whole control and sits at the bottom of the z-order, so the
        // sheets draw above it.
        SetWindowPos(abas_, HWND_BOTTOM, 0, 0, pixels.right, pixels.bottom, SWP_NOACTIVATE);
        // FALSE turns the given window rectangle into the display area below the tabs.
        SendMessageW(abas_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&pixels));
        area = {DePixelsPorCima(pixels.left), DePixelsPorCima(pixels.top), DePixelsPorBaixo(pixels.right),
                DePixelsPorBaixo(pixels.bottom)};
    }
    // Every sheet, shown or not, gets the same area; width and height are clamped at 0 when the
    // control is smaller than its margins.
    for (TabSheet* pagina : paginas_)
        pagina->SetBounds(area.left, area.top, std::max(0, static_cast<int>(area.right - area.left)),
                          std::max(0, static_cast<int>(area.bottom - area.top)));
}

void PageControl::CriaJanela() {
    if (janela_) return;
    Controle::CriaJanela();
    // If the base class did not create the window, nothing else is made.
    if (!janela_) return;
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    // Made before the sheets and kept at the bottom, so the sheets stay above it.
    abas_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0,
                            ParaPixels(Width()), ParaPixels(Height()), janela_, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
    if (abas_) {
        // The font is kept in fonteAbas_ because WM_SETFONT does not hand its ownership to the
        // control.
        fonteAbas_ = Font().Cria();
        SendMessageW(abas_, WM_SETFONT, reinterpret_cast<WPARAM>(fonteAbas_.get()), FALSE);
    }
    AtualizaAbas();
    // The sheets' windows come after the tab control, and the layout then uses the control's own
    // measure.
    for (Controle* filho : Filhos()) filho->CriaJanela();
    Dispoe();
}

void PageControl::DestroiJanela() {
    abas_ = nullptr;  // a child of our window: it goes with it
    Container::DestroiJanela();
    // The font is released only after the window that used it is gone.
    fonteAbas_.reset();
}

bool PageControl::TrataMensagem(UINT mensagem, WPARAM, LPARAM l, LRESULT& resultado) {
    if (mensagem != WM_NOTIFY) return false;
    const auto& aviso = *reinterpret_cast<const NMHDR*>(l);
    // Other notifications, and notifications from other senders, return false for the default
    // handling.
    if (aviso.hwndFrom != abas_ || aviso.code != TCN_SELCHANGE) return false;
    const auto indice = SendMessageW(abas_, TCM_GETCURSEL, 0, 0);
    const std::vector<TabSheet*> abas = Abas();
    // TCM_GETCURSEL returns -1 when no tab is selected; the range check covers that case.
    if (indice >= 0 && static_cast<size_t>(indice) < abas.size()) {
        SetActivePage(abas[static_cast<size_t>(indice)]);
        if (OnChange) OnChange();
    }
    resultado = 0;
    return true;
}

}  // namespace ui
