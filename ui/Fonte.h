#pragma once
#include <windows.h>
#include <string>

#include "os/Handle.h"

namespace ui {

// A font as forms describe it: face, height in pixels (the character height, as a negative
// LOGFONT height), weight and colour.
struct Fonte {
    std::wstring nome = L"MS Sans Serif";
    int altura = 11;
    bool negrito = false;
    COLORREF cor = RGB(0, 0, 0);

    // Height for a size in points at the screen's resolution.
    static int AlturaDePontos(int pontos);
    os::HandleGdi Cria() const;
    bool operator==(const Fonte&) const = default;
};

}  // namespace ui
