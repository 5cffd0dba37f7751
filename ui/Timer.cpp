/*
 * Arma creates a message-only window, stores the Timer pointer in its user data and starts timer
 * id 1 on it; Desarma kills the timer and destroys the window. The window procedure finds the
 * Timer through that pointer and runs OnTimer only while enabled. It reports any exception from
 * the handler instead of letting it reach Windows.
 */
#include "ui/Timer.h"

#include <exception>
#include <utility>

#include "ui/Erros.h"

namespace ui {

static const wchar_t* const kClasseTimer = L"OrvanaTimer";

Timer::~Timer() { Desarma(); }

void Timer::SetEnabled(bool valor) {
    if (valor == enabled_) return;
    enabled_ = valor;
    valor ? Arma() : Desarma();
}

void Timer::SetInterval(UINT intervaloMs) {
    intervalo_ = intervaloMs;
    if (enabled_) {
        // Rearming restarts the count with the new interval.
        Desarma();
        Arma();
    }
}

void Timer::Arma() {
    // The window class is registered once per process, on the first arming.
    static bool registrada = [] {
        WNDCLASSEXW classe{};
        classe.cbSize = sizeof(classe);
        classe.lpfnWndProc = ProcedimentoJanela;
        classe.hInstance = GetModuleHandleW(nullptr);
        classe.lpszClassName = kClasseTimer;
        return RegisterClassExW(&classe) != 0;
    }();
    (void)registrada;
    janela_ =
        CreateWindowExW(0, kClasseTimer, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(janela_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(janela_, 1, intervalo_, nullptr);
}

void Timer::Desarma() {
    if (!janela_) return;
    KillTimer(janela_, 1);
    DestroyWindow(std::exchange(janela_, nullptr));
}

LRESULT CALLBACK Timer::ProcedimentoJanela(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
    auto* timer = reinterpret_cast<Timer*>(GetWindowLongPtrW(janela, GWLP_USERDATA));
    if (mensagem != WM_TIMER || !timer) return DefWindowProcW(janela, mensagem, w, l);
    try {
        if (timer->enabled_ && timer->OnTimer) timer->OnTimer();
    } catch (...) {
        ReportaExcecaoNoLacoDeMensagens(std::current_exception());
    }
    return 0;
}

}  // namespace ui
