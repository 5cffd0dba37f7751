#pragma once
// The program's icon in the notification area. It exists only while Active: SetActive(true) adds
// it, SetActive(false) removes it. A process that ends by TerminateProcess leaves its icon behind
// until the mouse passes over it, so every way out of the program that can show the icon removes
// it first (RetiraIconesDaBandeja serves the paths that cannot reach the object).
#include <windows.h>
#include <functional>
#include <optional>
#include <string>

#include "os/Handle.h"
#include "ui/PopupMenu.h"

namespace ui {

enum class TipoBalao { Informacao, Erro };

struct Balao {
    std::wstring titulo;
    std::wstring texto;
    TipoBalao tipo = TipoBalao::Informacao;
    UINT tempoMs = 0;
    bool operator==(const Balao&) const = default;
};

class TrayIcon {
public:
    TrayIcon() = default;
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    std::wstring Hint;  // the tooltip, taken when the icon is added
    // The icon's one menu: its drop-down menu (a left click) and its context menu (a right click).
    ::ui::PopupMenu* PopupMenu = nullptr;
    std::function<void()> OnDblClick;  // a double click with the left button

    bool Active() const { return active_; }
    void SetActive(bool valor);
    // Shows a balloon over the icon; nothing while inactive. bRetirar withdraws a balloon still
    // shown first, so the new one does not wait in line behind it.
    void BalloonHint(const std::wstring& titulo, const std::wstring& texto, TipoBalao tipo, UINT tempoMs,
                     bool bRetirar);
    // The last balloon shown while active (kept after the icon goes).
    const std::optional<Balao>& UltimoBalao() const { return ultimoBalao_; }
    // The hidden window that receives the icon's mouse messages and the menu's commands; null while
    // inactive. The icon is known to the shell as this window's icon number 1.
    HWND Janela() const { return janela_; }

    // The mouse and menu messages of the icon (what its window receives).
    static constexpr UINT kMensagemIcone = WM_APP + 1;

private:
    static LRESULT CALLBACK ProcedimentoJanela(HWND janela, UINT mensagem, WPARAM w, LPARAM l);
    void AoMouse(UINT mensagemMouse);
    void AbreMenu();

    bool active_ = false;
    HWND janela_ = nullptr;  // owned while active
    os::HandleIcone icone_;  // while active, when the program's resources carry its icon
    // The left button went up after a double click: that release opens nothing.
    bool soltouDoDuplo_ = false;
    std::optional<Balao> ultimoBalao_;
};

// Removes every active icon of the process from the notification area. For the ways out that
// cannot reach the objects: a crash, an exception that leaves the program.
void RetiraIconesDaBandeja();

}  // namespace ui
