#include "ui/TrayIcon.h"

#include <shellapi.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "base/IdsRecursos.h"
#include "ui/Aplicacao.h"
#include "ui/Erros.h"

namespace ui {

namespace {

const wchar_t* const kClasseBandeja = L"OrvanaTrayIcon";
constexpr UINT kIdIcone = 1;
// The timer that opens the menu of a left click once no second click made it a double click.
constexpr UINT_PTR kTimerMenu = 1;

// The windows of the active icons, for RetiraIconesDaBandeja. Plain handles: the crash path
// reads them without touching the objects.
std::vector<HWND>& JanelasAtivas() {
    static std::vector<HWND> janelas;
    return janelas;
}

void CopiaLimitado(wchar_t* destino, size_t capacidade, const std::wstring& texto) {
    size_t tamanho = std::min(texto.size(), capacidade - 1);
    std::copy_n(texto.data(), tamanho, destino);
    destino[tamanho] = L'\0';
}

NOTIFYICONDATAW Dados(HWND janela) {
    NOTIFYICONDATAW dados{};
    dados.cbSize = sizeof(dados);
    dados.hWnd = janela;
    dados.uID = kIdIcone;
    return dados;
}

void Retira(HWND janela) {
    NOTIFYICONDATAW dados = Dados(janela);
    Shell_NotifyIconW(NIM_DELETE, &dados);
}

}  // namespace

TrayIcon::~TrayIcon() { SetActive(false); }

void TrayIcon::SetActive(bool valor) {
    if (valor == active_) return;
    if (!valor) {
        Retira(janela_);
        std::erase(JanelasAtivas(), janela_);
        SetWindowLongPtrW(janela_, GWLP_USERDATA, 0);
        DestroyWindow(std::exchange(janela_, nullptr));
        icone_.reset();
        active_ = false;
        return;
    }
    static bool registrada = [] {
        WNDCLASSEXW classe{};
        classe.cbSize = sizeof(classe);
        classe.lpfnWndProc = ProcedimentoJanela;
        classe.hInstance = GetModuleHandleW(nullptr);
        classe.lpszClassName = kClasseBandeja;
        return RegisterClassExW(&classe) != 0;
    }();
    (void)registrada;
    // A hidden top-level window rather than a message-only one: the menu needs a window that can
    // come to the foreground, or it stays open after a click elsewhere.
    janela_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClasseBandeja, Aplicacao::Titulo().c_str(), WS_POPUP, 0, 0, 0, 0,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!janela_) return;
    SetWindowLongPtrW(janela_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    NOTIFYICONDATAW dados = Dados(janela_);
    dados.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    dados.uCallbackMessage = kMensagemIcone;
    // The program's own icon at the notification area's size when its resources carry one (the test
    // programs carry none), else the system's application icon, which is shared and never destroyed.
    icone_.reset(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ID_ICONE_PROGRAMA), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));
    dados.hIcon = icone_ ? icone_.get() : LoadIconW(nullptr, IDI_APPLICATION);
    CopiaLimitado(dados.szTip, std::size(dados.szTip), Hint);
    Shell_NotifyIconW(NIM_ADD, &dados);
    JanelasAtivas().push_back(janela_);
    active_ = true;
}

void TrayIcon::BalloonHint(const std::wstring& titulo, const std::wstring& texto, TipoBalao tipo, UINT tempoMs,
                           bool bRetirar) {
    if (!active_) return;
    NOTIFYICONDATAW dados = Dados(janela_);
    dados.uFlags = NIF_INFO;
    if (bRetirar) Shell_NotifyIconW(NIM_MODIFY, &dados);  // an empty text takes the shown balloon away
    CopiaLimitado(dados.szInfoTitle, std::size(dados.szInfoTitle), titulo);
    CopiaLimitado(dados.szInfo, std::size(dados.szInfo), texto);
    dados.dwInfoFlags = tipo == TipoBalao::Erro ? NIIF_ERROR : NIIF_INFO;
    dados.uTimeout = tempoMs;
    Shell_NotifyIconW(NIM_MODIFY, &dados);
    ultimoBalao_ = Balao{titulo, texto, tipo, tempoMs};
}

// A double click arrives as down, up, double click, up: the first release waits for the double-click
// time before it opens the menu, and the double click cancels that wait and the release after it.
void TrayIcon::AoMouse(UINT mensagemMouse) {
    switch (mensagemMouse) {
    case WM_LBUTTONDBLCLK:
        KillTimer(janela_, kTimerMenu);
        soltouDoDuplo_ = true;
        if (OnDblClick) OnDblClick();
        break;
    case WM_LBUTTONUP:
        if (!std::exchange(soltouDoDuplo_, false)) SetTimer(janela_, kTimerMenu, GetDoubleClickTime(), nullptr);
        break;
    case WM_RBUTTONUP:
        AbreMenu();
        break;
    }
}

void TrayIcon::AbreMenu() {
    if (!PopupMenu) return;
    POINT ponto;
    GetCursorPos(&ponto);
    PopupMenu->Popup(janela_, ponto);
}

LRESULT CALLBACK TrayIcon::ProcedimentoJanela(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
    auto* icone = reinterpret_cast<TrayIcon*>(GetWindowLongPtrW(janela, GWLP_USERDATA));
    const bool doMenu = mensagem == WM_TIMER && w == kTimerMenu;
    if (!icone || (mensagem != kMensagemIcone && mensagem != WM_COMMAND && !doMenu))
        return DefWindowProcW(janela, mensagem, w, l);
    // No exception may cross into Windows: report it where the message came from.
    try {
        if (mensagem == kMensagemIcone) {
            icone->AoMouse(static_cast<UINT>(l));
        } else if (doMenu) {
            KillTimer(janela, kTimerMenu);
            icone->AbreMenu();
        } else if (icone->PopupMenu) {
            icone->PopupMenu->Executa(LOWORD(w));
        }
    } catch (...) {
        ReportaExcecaoNoLacoDeMensagens(std::current_exception());
    }
    return 0;
}

void RetiraIconesDaBandeja() {
    for (HWND janela : JanelasAtivas()) Retira(janela);
}

}  // namespace ui
