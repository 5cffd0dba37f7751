/*
 * Keeps application-wide state in file-scope statics: the title, the main form and the form
 * activated last, each stored by its setter and returned unchanged by its getter. Inicializa makes
 * the process DPI-aware before it registers the common control classes. The screen size is turned
 * from pixels into layout units. JanelaDosDialogos picks the owner for a dialog, trying in turn
 * the active window, the last active form and then the main form.
 */
#include "ui/Aplicacao.h"

#include <windows.h>
#include <commctrl.h>

#include "ui/Escala.h"
#include "ui/Form.h"

namespace ui {

static std::wstring titulo;
static Form* formPrincipal = nullptr;
static Form* formAtivo = nullptr;

void Aplicacao::Inicializa() {
    DpiDaTela();  // declares the process DPI-aware before its first window
    INITCOMMONCONTROLSEX controles{sizeof(controles), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controles);
}

const std::wstring& Aplicacao::Titulo() { return titulo; }
void Aplicacao::SetTitulo(const std::wstring& novo) { titulo = novo; }
Form* Aplicacao::FormPrincipal() { return formPrincipal; }
void Aplicacao::SetFormPrincipal(Form* form) { formPrincipal = form; }
Form* Aplicacao::FormAtivo() { return formAtivo; }
void Aplicacao::SetFormAtivo(Form* form) { formAtivo = form; }

HWND Aplicacao::JanelaDosDialogos() {
    if (HWND ativa = GetActiveWindow()) return ativa;
    // The last active form is tried before the main form, and a form counts only while it has a
    // window that is visible.
    for (Form* form : {formAtivo, formPrincipal})
        if (form && form->Janela() && IsWindowVisible(form->Janela())) return form->Janela();
    return nullptr;
}
int Aplicacao::LarguraTela() { return DePixels(GetSystemMetrics(SM_CXSCREEN)); }
int Aplicacao::AlturaTela() { return DePixels(GetSystemMetrics(SM_CYSCREEN)); }

}  // namespace ui
