#pragma once
// Whether the notification area holds a window's icon (id 1, as the program's icons have).
#include <windows.h>
#include <shellapi.h>

// Asks the notification area: changing nothing in an icon it does not hold fails.
inline bool NaBandeja(HWND janela) {
    NOTIFYICONDATAW dados{};
    dados.cbSize = sizeof(dados);
    dados.hWnd = janela;
    dados.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &dados) != FALSE;
}
