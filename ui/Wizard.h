#pragma once
// A wizard: a route map of page captions at the left, a header with the page's title and
// subtitle, the pages, and a button bar (Start, Back, Next, Finish, Cancel). Disabled pages are
// skipped both ways and shown greyed in the route map, which does not react to clicks.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Container.h"
#include "ui/Label.h"

namespace ui {

class Wizard;

enum class BotaoWizard { Start, Back, Next, Finish, Cancel };

class WizardPage : public Container {
public:
    explicit WizardPage(Wizard* wizard);

    std::wstring Title;
    std::wstring Subtitle;
    std::set<BotaoWizard> VisibleButtons{BotaoWizard::Back, BotaoWizard::Next, BotaoWizard::Cancel};
    std::set<BotaoWizard> EnabledButtons{BotaoWizard::Start, BotaoWizard::Back, BotaoWizard::Next, BotaoWizard::Finish,
                                         BotaoWizard::Cancel};
    void SetButtonEnabled(BotaoWizard botao, bool habilitado);

    std::function<void()> OnEnterPage;  // before the page is displayed
    std::function<void()> OnPage;       // after it has been displayed and painted
    std::function<void(bool& stop)> OnNextButtonClick;
    std::function<void(bool& stop)> OnCancelButtonClick;

    void SetEnabled(bool valor) override;

private:
    Wizard* wizard_;
};

class Wizard : public Container {
public:
    static constexpr int kAlturaBarraBotoes = 42;
    static constexpr int kLarguraMapa = 130;
    static constexpr int kAlturaCabecalho = 74;

    explicit Wizard(Container* pai);
    ~Wizard() override;

    std::function<void()> OnCancelButtonClick;  // the wizard-wide Cancel, on every page
    std::function<void()> OnFinishButtonClick;

    const std::vector<WizardPage*>& Pages() const { return paginas_; }
    WizardPage* ActivePage() const { return ativa_; }
    void SetActivePage(WizardPage* pagina);
    // The next (previous) enabled page, or null.
    WizardPage* NextPage() const;
    WizardPage* PriorPage() const;

    // What the buttons do: a person's click lands here.
    void ClicaStart();
    void ClicaBack();
    void ClicaNext();
    void ClicaFinish();
    void ClicaCancel();

    Button& Botao(BotaoWizard botao);
    const std::wstring& TituloCabecalho() const { return titulo_.Caption(); }
    const std::wstring& SubtituloCabecalho() const { return subtitulo_.Caption(); }

    void SetBounds(int left, int top, int width, int height) override;
    void CriaJanela() override;
    void AtualizaEstado();  // buttons, header and route map follow the active page

private:
    friend class WizardPage;
    class MapaRota;
    void AdicionaPagina(WizardPage* pagina);
    void Dispoe();
    WizardPage* Vizinha(int passo) const;

    std::vector<WizardPage*> paginas_;
    WizardPage* ativa_ = nullptr;
    std::unique_ptr<MapaRota> mapa_;
    Label titulo_{this};
    Label subtitulo_{this};
    Button start_{this}, back_{this}, next_{this}, finish_{this}, cancel_{this};
};

}  // namespace ui
