/*
 * Keeps the Edit's Caption in step with its window: each change notification copies the window
 * text into it before OnChange runs, and losing focus calls OnExit.
 */
#include "ui/Edit.h"

namespace ui {

void Edit::SincronizaTexto() {
    int tamanho = GetWindowTextLengthW(janela_);
    // One extra character leaves room for the terminator; the string is then cut to the count
    // GetWindowTextW returns.
    std::wstring texto(static_cast<size_t>(tamanho) + 1, L'\0');
    texto.resize(static_cast<size_t>(GetWindowTextW(janela_, texto.data(), tamanho + 1)));
    SetCaption(texto);
}

void Edit::AoComando(WORD notificacao) {
    if (notificacao == EN_CHANGE) {
        SincronizaTexto();
        if (OnChange) OnChange();
    } else if (notificacao == EN_KILLFOCUS && OnExit) {
        OnExit();
    }
}

HBRUSH Edit::AoColorir(HDC dc) {
    SetTextColor(dc, Font().cor);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

}  // namespace ui
