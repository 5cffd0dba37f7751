#pragma once
#include <windows.h>
#include <string>

#include "os/Handle.h"

namespace ui {

// A font as forms describe it: face, height in layout units (the character height, as a negative
// LOGFONT height, on a 96-DPI screen; see ui/Escala.h), weight and colour.
struct Fonte {
    std::wstring nome = L"MS Sans Serif";
    int altura = 11;
    bool negrito = false;
    COLORREF cor = RGB(0, 0, 0);

    // Height for a size in points, in layout units.
    static int AlturaDePontos(int pontos);
    // The GDI font at the screen's resolution; its height rounds down, so that a text never grows
    // more than the layout around it (11 units, 8 points, give 16 pixels at 144 DPI, as 8 points do).
    os::HandleGdi Cria() const;
    bool operator==(const Fonte&) const = default;
};

// Size a text takes in that font, in layout units: the widest of its lines by the height of all of
// them (an empty text is one line high and 0 wide), rounded up so that it fits once scaled.
SIZE MedeTexto(const Fonte& fonte, const std::wstring& texto);

}  // namespace ui
