#include "app/SemJanelas.h"

#include <utility>

namespace app {

namespace {

// The guard of this thread; the hook is a plain function and finds it here.
SemJanelas* guarda = nullptr;

}  // namespace

SemJanelas::SemJanelas(std::function<void(const std::wstring&)> aoRecusar)
    : aoRecusar_(std::move(aoRecusar)),
      gancho_(SetWindowsHookExW(WH_CBT, AoCriar, nullptr, GetCurrentThreadId())),
      anterior_(std::exchange(guarda, this)) {}

SemJanelas::~SemJanelas() {
    guarda = anterior_;
    if (gancho_) UnhookWindowsHookEx(gancho_);
}

LRESULT CALLBACK SemJanelas::AoCriar(int codigo, WPARAM w, LPARAM l) {
    if (codigo == HCBT_CREATEWND && guarda) {
        const CREATESTRUCTW* criacao = reinterpret_cast<CBT_CREATEWNDW*>(l)->lpcs;
        // A window without a parent (or on the desktop) is one a person would see; a window inside
        // another can only be inside an allowed one, a message-only one. (Wine hands the hook the
        // handle of the message-only root instead of HWND_MESSAGE itself.)
        if (!criacao->hwndParent || criacao->hwndParent == GetDesktopWindow()) {
            wchar_t classe[256] = L"";
            if (IS_INTRESOURCE(criacao->lpszClass))
                GetClassNameW(reinterpret_cast<HWND>(w), classe, 256);
            else
                lstrcpynW(classe, criacao->lpszClass, 256);
            if (guarda->aoRecusar_) guarda->aoRecusar_(classe);
            return 1;  // the window is not made
        }
    }
    return CallNextHookEx(nullptr, codigo, w, l);
}

}  // namespace app
