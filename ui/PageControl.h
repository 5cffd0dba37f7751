#pragma once
// A page control: a row of tabs with one sheet shown below them. A sheet whose tab is made
// invisible loses its tab, and the control shows another sheet; the sheet keeps its controls,
// which still work without being seen. As with every widget, the state lives here: the window
// (our container with the system's tab control inside it) only mirrors it.
#include <functional>
#include <vector>

#include "ui/Container.h"

namespace ui {

class PageControl;

class TabSheet : public Container {
public:
    // The page control must be declared before its sheets, so that it outlives them.
    explicit TabSheet(PageControl* pageControl);
    ~TabSheet() override;

    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool valor);
    void SetCaption(const std::wstring& texto) override;

private:
    PageControl* pageControl_;
    bool tabVisible_ = true;
};

class PageControl : public Container {
public:
    explicit PageControl(Container* pai);
    ~PageControl() override;

    const std::vector<TabSheet*>& Pages() const { return paginas_; }
    // The sheets that have a tab, in order: what a person sees in the row of tabs.
    std::vector<TabSheet*> Abas() const;
    TabSheet* ActivePage() const { return ativa_; }
    // A sheet without a tab cannot be made active.
    void SetActivePage(TabSheet* pagina);
    std::function<void()> OnChange;  // a person chose another tab

    HWND JanelaAbas() const { return abas_; }
    void SetBounds(int left, int top, int width, int height) override;
    void CriaJanela() override;
    void DestroiJanela() override;

protected:
    bool TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado) override;

private:
    friend class TabSheet;
    void AdicionaPagina(TabSheet* pagina);
    void RemovePagina(TabSheet* pagina);
    void AbaMudou(TabSheet* pagina);
    void AtualizaAbas();  // the tab control's items follow the sheets
    void Dispoe();

    std::vector<TabSheet*> paginas_;
    TabSheet* ativa_ = nullptr;
    HWND abas_ = nullptr;      // the tab control: a child of our window, destroyed with it
    os::HandleGdi fonteAbas_;  // the tab control's font, owned while its window lives
};

}  // namespace ui
