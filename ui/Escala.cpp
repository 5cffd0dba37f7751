#include "ui/Escala.h"

#include <windows.h>

namespace ui {

namespace {

// valor * multiplicador / divisor, rounded down (towards minus infinity) or up.
int Divide(int valor, int multiplicador, int divisor, bool paraCima) {
    const long long produto = static_cast<long long>(valor) * multiplicador;
    long long quociente = produto / divisor;
    const long long resto = produto % divisor;
    if (resto != 0 && (resto > 0) == paraCima) quociente += paraCima ? 1 : -1;
    return static_cast<int>(quociente);
}

}  // namespace

int DpiDaTela() {
    static const int dpi = [] {
        // Our layouts scale themselves, so the process takes the screen's real resolution before it
        // reads it: without this Windows would report 96 and stretch the windows as bitmaps. The
        // manifest declares the same; programs without it (tests) get it here.
        SetProcessDPIAware();
        HDC tela = GetDC(nullptr);
        int lido = tela ? GetDeviceCaps(tela, LOGPIXELSY) : 0;
        if (tela) ReleaseDC(nullptr, tela);
        return lido > 0 ? lido : USER_DEFAULT_SCREEN_DPI;
    }();
    return dpi;
}

int ParaPixels(int unidades) { return MulDiv(unidades, DpiDaTela(), USER_DEFAULT_SCREEN_DPI); }
int ParaPixelsPorBaixo(int unidades) { return Divide(unidades, DpiDaTela(), USER_DEFAULT_SCREEN_DPI, false); }
int ParaPixelsPorCima(int unidades) { return Divide(unidades, DpiDaTela(), USER_DEFAULT_SCREEN_DPI, true); }

int DePixels(int pixels) { return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, DpiDaTela()); }
int DePixelsPorBaixo(int pixels) { return Divide(pixels, USER_DEFAULT_SCREEN_DPI, DpiDaTela(), false); }
int DePixelsPorCima(int pixels) { return Divide(pixels, USER_DEFAULT_SCREEN_DPI, DpiDaTela(), true); }

}  // namespace ui
