#pragma once
// A timer that runs its handler on the UI thread through the message loop. It needs no form:
// while enabled it owns a message-only window that receives its ticks.
#include <windows.h>
#include <functional>

namespace ui {

class Timer {
public:
    explicit Timer(UINT intervaloMs = 1000) : intervalo_(intervaloMs) {}
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool valor);
    UINT Interval() const { return intervalo_; }
    void SetInterval(UINT intervaloMs);
    int Tag = 0;
    std::function<void()> OnTimer;

private:
    static LRESULT CALLBACK ProcedimentoJanela(HWND janela, UINT mensagem, WPARAM w, LPARAM l);
    void Arma();
    void Desarma();

    UINT intervalo_;
    bool enabled_ = false;
    HWND janela_ = nullptr;  // owned while enabled
};

}  // namespace ui
