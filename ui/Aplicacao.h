#pragma once
#include <windows.h>

#include <string>

namespace ui {

class Form;

// The application object: its title, the main form (shown on the task bar; closing it ends the
// message loop) and the screen.
struct Aplicacao {
    static void Inicializa();  // common controls, DPI awareness and the layout's scale
    static const std::wstring& Titulo();
    static void SetTitulo(const std::wstring& titulo);
    static Form* FormPrincipal();
    static void SetFormPrincipal(Form* form);
    // The form of ours that was activated last (it stays so while another program is active).
    static Form* FormAtivo();
    static void SetFormAtivo(Form* form);
    // The window a dialog belongs to: the active one of ours, else the last active form or the main
    // form while shown. A dialog owned by it has no task-bar button of its own and never falls
    // behind it.
    static HWND JanelaDosDialogos();
    // The screen's size in layout units (ui/Escala.h).
    static int LarguraTela();
    static int AlturaTela();
};

}  // namespace ui
