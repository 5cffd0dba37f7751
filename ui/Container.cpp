/*
 * Implements the controls that hold others. A registered window class has a procedure that finds
 * the Container through the window's user data and routes each message to it. Children are
 * non-owned pointers. Windows are made parent first, then each child, and destroyed children
 * first. WM_COMMAND, WM_CTLCOLOR* and WM_DRAWITEM are passed to the child control whose window
 * sent them, the background is painted with the container's own brush, and with AutoSize on the
 * container resizes to fit its visible children plus the border.
 */
#include "ui/Container.h"

#include <algorithm>
#include <exception>

#include "ui/Erros.h"

namespace ui {

Container::Container(Container* pai) : Controle(pai), cor_(GetSysColor(COLOR_BTNFACE)) {
    // The brush follows cor_: it paints the background and is the one children return when asked
    // for colours, so it is remade on every colour change.
    pincel_.reset(CreateSolidBrush(cor_));
}

Container::~Container() { DestroiJanela(); }

void Container::Adiciona(Controle* filho) { filhos_.push_back(filho); }

void Container::Remove(Controle* filho) { std::erase(filhos_, filho); }

void Container::SetColor(COLORREF cor) {
    cor_ = cor;
    pincel_.reset(CreateSolidBrush(cor_));
    Repaint();
}

void Container::SetBorderWidth(int valor) {
    borda_ = valor;
    AjustaAoConteudo();
}

void Container::SetAutoSize(bool valor) {
    autoSize_ = valor;
    AjustaAoConteudo();
}

void Container::FilhoMudou() { AjustaAoConteudo(); }

// Only visible children count. Example: children at (10,5) sized 100x20 and at (10,30) sized
// 50x20, with border 4, give right 110 and bottom 50, so the client size is 118x58.
void Container::AjustaAoConteudo() {
    if (!autoSize_) return;
    int direita = 0, baixo = 0;
    for (const Controle* filho : filhos_) {
        if (!filho->Visible()) continue;
        direita = std::max(direita, filho->Left() + filho->Width());
        baixo = std::max(baixo, filho->Top() + filho->Height());
    }
    int largura = direita + 2 * borda_, altura = baixo + 2 * borda_;
    // Resizing only on a real change matters because SetClientSize reaches SetBounds, which in
    // turn calls the parent's FilhoMudou.
    if (largura != ClientWidth() || altura != ClientHeight()) SetClientSize(largura, altura);
}

const wchar_t* Container::RegistraClasse(const wchar_t* nome) {
    WNDCLASSEXW classe{};
    classe.cbSize = sizeof(classe);
    classe.style = CS_DBLCLKS;
    classe.lpfnWndProc = ProcedimentoJanela;
    classe.hInstance = GetModuleHandleW(nullptr);
    classe.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    classe.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    classe.lpszClassName = nome;
    RegisterClassExW(&classe);
    return nome;
}

const wchar_t* Container::ClasseJanela() const {
    // The function-local static registers the class once, on first use, and every container that
    // keeps this ClasseJanela shares it.
    static const wchar_t* const classe = RegistraClasse(L"OrvanaContainer");
    return classe;
}

void Container::CriaJanela() {
    Controle::CriaJanela();
    if (!janela_) return;
    // Children are made only once this window exists, since theirs are created inside it.
    for (Controle* filho : filhos_) filho->CriaJanela();
}

void Container::DestroiJanela() {
    // Children first, so each one forgets its window before Windows destroys it with ours.
    for (Controle* filho : filhos_) filho->DestroiJanela();
    Controle::DestroiJanela();
}

bool Container::TrataMensagem(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Container::Trata(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
    LRESULT resultado = 0;
    if (TrataMensagem(mensagem, w, l, resultado)) return resultado;
    switch (mensagem) {
    case WM_COMMAND:
        // The sender's user data leads to its control; a window that belongs to no control gives
        // null and goes on to DefWindowProcW.
        if (Controle* filho = ControleDaJanela(reinterpret_cast<HWND>(l))) {
            filho->AoComando(HIWORD(w));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (Controle* filho = ControleDaJanela(reinterpret_cast<HWND>(l)))
            return reinterpret_cast<LRESULT>(filho->AoColorir(reinterpret_cast<HDC>(w)));
        break;
    case WM_DRAWITEM: {
        const auto& desenho = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (Controle* filho = ControleDaJanela(desenho.hwndItem); filho && filho->AoDesenhar(desenho)) return TRUE;
        break;
    }
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(janela, &area);
        // Returning nonzero tells Windows the background is already erased.
        FillRect(reinterpret_cast<HDC>(w), &area, Pincel());
        return 1;
    }
    }
    return DefWindowProcW(janela, mensagem, w, l);
}

LRESULT CALLBACK Container::ProcedimentoJanela(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
    // WM_NCCREATE comes before CreateWindowExW returns, so the Controle* passed as the creation
    // parameter is stored now and the messages that follow can find the object.
    if (mensagem == WM_NCCREATE) {
        auto* criacao = reinterpret_cast<CREATESTRUCTW*>(l);
        SetWindowLongPtrW(janela, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(criacao->lpCreateParams));
    }
    // Messages before WM_NCCREATE, or after DestroiJanela clears the user data, find no container
    // and get default handling.
    auto* container = dynamic_cast<Container*>(ControleDaJanela(janela));
    if (!container) return DefWindowProcW(janela, mensagem, w, l);
    // No exception may cross into Windows: report it where the message came from.
    try {
        return container->Trata(janela, mensagem, w, l);
    } catch (...) {
        // Returning 0 after the report lets the message loop go on.
        ReportaExcecaoNoLacoDeMensagens(std::current_exception());
        return 0;
    }
}

}  // namespace ui
