#include "ui/Form.h"

#include "ui/Aplicacao.h"
#include "ui/Button.h"
#include "ui/Dialogos.h"
#include "ui/Erros.h"
#include "ui/Escala.h"
#include "ui/ItemMenu.h"
#include "ui/LacoMensagens.h"

namespace ui {

Form::Form() : Container(nullptr) { SetVisible(false); }

Form::~Form() {
    DestroiJanela();
    if (Aplicacao::FormAtivo() == this) Aplicacao::SetFormAtivo(nullptr);
}

const wchar_t* Form::ClasseJanela() const {
    static const wchar_t* const classe = RegistraClasse(L"OrvanaForm");
    return classe;
}

DWORD Form::Estilo() const {
    DWORD estilo = WS_CAPTION | WS_CLIPCHILDREN;
    if (SystemMenu) estilo |= WS_SYSMENU;
    if (MinimizeBox) estilo |= WS_MINIMIZEBOX;
    if (MaximizeBox && BorderStyle == Borda::Redimensionavel) estilo |= WS_MAXIMIZEBOX;
    if (BorderStyle == Borda::Redimensionavel) estilo |= WS_THICKFRAME;
    return estilo;
}

DWORD Form::EstiloEstendido() const {
    DWORD estilo = WS_EX_CONTROLPARENT;
    if (BorderStyle == Borda::Dialogo) estilo |= WS_EX_DLGMODALFRAME;
    if (StayOnTop) estilo |= WS_EX_TOPMOST;
    if (this == Aplicacao::FormPrincipal()) estilo |= WS_EX_APPWINDOW;
    return estilo;
}

SIZE Form::Moldura() const {
    RECT moldura{0, 0, 0, 0};
    AdjustWindowRectEx(&moldura, Estilo(), FALSE, EstiloEstendido());
    return {moldura.right - moldura.left, moldura.bottom - moldura.top};
}

int Form::ClientWidth() const { return Width() - DePixels(Moldura().cx); }

int Form::ClientHeight() const { return Height() - DePixels(Moldura().cy); }

void Form::SetClientSize(int largura, int altura) {
    const SIZE moldura = Moldura();
    SetBounds(Left(), Top(), largura + DePixels(moldura.cx), altura + DePixels(moldura.cy));
}

// The client area scaled (rounded up, as the controls' right and bottom edges), the frame as it is.
RECT Form::AreaNaJanela() const {
    const SIZE moldura = Moldura();
    const int x = ParaPixelsPorBaixo(Left()), y = ParaPixelsPorBaixo(Top());
    return {x, y, x + ParaPixelsPorCima(ClientWidth()) + moldura.cx,
            y + ParaPixelsPorCima(ClientHeight()) + moldura.cy};
}

void Form::AoMudarTamanhoOuTexto() {
    if (Width() == larguraAnterior_ && Height() == alturaAnterior_) return;
    larguraAnterior_ = Width();
    alturaAnterior_ = Height();
    if (OnResize) OnResize();
}

void Form::AposCriarJanela() {
    if (Centralizado)
        SetBounds((Aplicacao::LarguraTela() - Width()) / 2, (Aplicacao::AlturaTela() - Height()) / 2, Width(),
                  Height());
}

void Form::Show() {
    CriaJanela();
    SetVisible(true);
    ShowWindow(janela_, SW_SHOW);
    // Showing alone does not make the window active everywhere (not under Wine without a window
    // manager): activate it and put the focus on its first control, as a person expects.
    SetForegroundWindow(janela_);
    SetActiveWindow(janela_);
    if (!IsChild(janela_, GetFocus()))
        if (HWND primeiro = GetNextDlgTabItem(janela_, nullptr, FALSE)) ::SetFocus(primeiro);
    UpdateWindow(janela_);
    if (OnShow) OnShow();
}

void Form::Hide() { SetVisible(false); }

void Form::Close() {
    if (OnClose) OnClose();
    if (emModal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        return;
    }
    Hide();
    if (this == Aplicacao::FormPrincipal()) PostQuitMessage(0);
}

void Form::BringToFront() const {
    if (janela_) SetWindowPos(janela_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

int Form::ShowModal() { return Dialogos().MostraModal(*this); }

namespace {

// While a form is modal the other windows of the thread take no input; they get it back however
// the modal loop ends.
class JanelasDesabilitadas {
public:
    explicit JanelasDesabilitadas(HWND excecao) : excecao_(excecao) {
        EnumThreadWindows(GetCurrentThreadId(), Desabilita, reinterpret_cast<LPARAM>(this));
    }
    ~JanelasDesabilitadas() {
        for (HWND janela : janelas_) EnableWindow(janela, TRUE);
    }
    JanelasDesabilitadas(const JanelasDesabilitadas&) = delete;
    JanelasDesabilitadas& operator=(const JanelasDesabilitadas&) = delete;

private:
    // A plain function: the 32-bit callback convention rules out a lambda here.
    static BOOL CALLBACK Desabilita(HWND janela, LPARAM dados) {
        auto* self = reinterpret_cast<JanelasDesabilitadas*>(dados);
        if (janela != self->excecao_ && IsWindowVisible(janela) && IsWindowEnabled(janela)) {
            EnableWindow(janela, FALSE);
            self->janelas_.push_back(janela);
        }
        return TRUE;
    }

    HWND excecao_;
    std::vector<HWND> janelas_;
};

}  // namespace

int Form::ExecutaModal() {
    // Owned by the window it is shown for: no task-bar button of its own, never behind its owner.
    HWND dono = Aplicacao::JanelaDosDialogos();
    CriaJanela();
    if (janela_ && dono && dono != janela_)
        SetWindowLongPtrW(janela_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(dono));
    modalResult_ = mrNone;
    emModal_ = true;
    // Declared before the disabled windows, so it ends after them: the owner is enabled again before
    // this form hides, and gets the activation back, as the next dialog of the same run expects.
    struct FimModal {
        Form& form;
        HWND dono;
        ~FimModal() {
            form.emModal_ = false;
            form.Hide();
            if (dono && IsWindow(dono)) SetActiveWindow(dono);
        }
    } fim{*this, dono};
    JanelasDesabilitadas desabilitadas(janela_);
    Show();
    MSG mensagem;
    while (modalResult_ == mrNone && janela_) {
        if (GetMessageW(&mensagem, nullptr, 0, 0) <= 0) {
            PostQuitMessage(0);
            break;
        }
        if (!PreTraduz(mensagem)) ui::Despacha(mensagem);
    }
    return modalResult_;
}

Button* Form::BotaoComFoco() const {
    auto* botao = dynamic_cast<Button*>(ControleDaJanela(GetFocus()));
    return botao && GetAncestor(botao->Janela(), GA_ROOT) == janela_ ? botao : nullptr;
}

Button* Form::BotaoMarcado(bool padrao) const {
    std::vector<const Container*> pendentes{this};
    while (!pendentes.empty()) {
        const Container* atual = pendentes.back();
        pendentes.pop_back();
        for (Controle* filho : atual->Filhos()) {
            if (auto* botao = dynamic_cast<Button*>(filho);
                botao && botao->Exibido() && botao->Enabled() && (padrao ? botao->Default : botao->Cancel))
                return botao;
            if (auto* container = dynamic_cast<const Container*>(filho)) pendentes.push_back(container);
        }
    }
    return nullptr;
}

bool Form::TrataTecla(UINT tecla) {
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    for (ItemMenu* item : atalhos_) {
        if (item->Corresponde(tecla, ctrl)) {
            if (item->OnClick) item->OnClick();
            return true;
        }
    }
    Button* botao = nullptr;
    if (tecla == VK_RETURN) botao = BotaoComFoco() ? BotaoComFoco() : BotaoMarcado(true);
    if (tecla == VK_ESCAPE) botao = BotaoMarcado(false);
    if (!botao) return false;
    botao->Click();
    return true;
}

bool Form::TrataMensagem(UINT mensagem, WPARAM w, LPARAM, LRESULT& resultado) {
    switch (mensagem) {
    case WM_CLOSE:
        Close();
        resultado = 0;
        return true;
    case WM_ACTIVATE:
        if (LOWORD(w) != WA_INACTIVE) Aplicacao::SetFormAtivo(this);
        if (OnActivate) OnActivate(LOWORD(w));
        return false;
    case WM_WINDOWPOSCHANGED: {
        if (!janela_ || IsIconic(janela_)) return false;
        // Moved or resized by the system or a person: back to layout units, rounded the other way
        // than AreaNaJanela so that the window it places reads back as the same layout.
        RECT area;
        GetWindowRect(janela_, &area);
        const SIZE moldura = Moldura();
        SetBounds(DePixelsPorCima(area.left), DePixelsPorCima(area.top),
                  DePixelsPorBaixo(area.right - area.left - moldura.cx) + DePixels(moldura.cx),
                  DePixelsPorBaixo(area.bottom - area.top - moldura.cy) + DePixels(moldura.cy));
        return false;
    }
    }
    return false;
}

}  // namespace ui
