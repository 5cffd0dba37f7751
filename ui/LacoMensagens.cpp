/*
 * Runs every message loop through the same keyboard step. Key-down messages go first to the form
 * that owns the top-level window, then to dialog navigation. Only messages left unconsumed are
 * translated and dispatched, and an exception a handler left pending is raised again after each
 * dispatch.
 */
#include "ui/LacoMensagens.h"

#include "ui/Erros.h"
#include "ui/Form.h"

namespace ui {

bool PreTraduz(MSG& mensagem) {
    if (mensagem.message != WM_KEYDOWN && mensagem.message != WM_SYSKEYDOWN) return false;
    HWND raiz = GetAncestor(mensagem.hwnd, GA_ROOT);
    auto* form = dynamic_cast<Form*>(ControleDaJanela(raiz));
    if (!form) return false;
    if (form->TrataTecla(static_cast<UINT>(mensagem.wParam))) return true;
    // Tab and arrow navigation between the controls, as in dialog boxes.
    return mensagem.wParam != VK_RETURN && mensagem.wParam != VK_ESCAPE && IsDialogMessageW(raiz, &mensagem);
}

void Despacha(MSG& mensagem) {
    TranslateMessage(&mensagem);
    DispatchMessageW(&mensagem);
    RelancaExcecaoPendente();
}

void ProcessaMensagens() {
    MSG mensagem;
    while (PeekMessageW(&mensagem, nullptr, 0, 0, PM_REMOVE)) {
        if (mensagem.message == WM_QUIT) {
            // Posts the quit message again so that an outer GetMessageW loop still sees it and
            // ends.
            PostQuitMessage(static_cast<int>(mensagem.wParam));
            break;
        }
        if (!PreTraduz(mensagem)) Despacha(mensagem);
    }
    RelancaExcecaoPendente();
}

void LacoPrincipal() {
    MSG mensagem;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; either one ends the loop.
    while (GetMessageW(&mensagem, nullptr, 0, 0) > 0) {
        if (!PreTraduz(mensagem)) Despacha(mensagem);
    }
}

}  // namespace ui
