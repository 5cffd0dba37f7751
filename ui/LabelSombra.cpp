/*
 * Owner-draws the label. It fills its area with the parent's brush, or with the button-face colour
 * when there is no parent. It then draws the caption twice with the same format: first in
 * CorSombra, shifted one layout unit right and down, then in the font's colour at its own place.
 */
#include "ui/LabelSombra.h"

#include "ui/Container.h"
#include "ui/Escala.h"

namespace ui {

bool LabelSombra::AoDesenhar(const DRAWITEMSTRUCT& desenho) {
    HDC dc = desenho.hDC;
    RECT area = desenho.rcItem;
    FillRect(dc, &area, Pai() ? Pai()->Pincel() : GetSysColorBrush(COLOR_BTNFACE));
    os::HandleGdi fonte = Font().Cria();
    HGDIOBJ anterior = SelectObject(dc, fonte.get());
    SetBkMode(dc, TRANSPARENT);
    // Word breaking is always on here, whatever WordWrap says; the alignment maps to the matching
    // DrawText flag.
    UINT formato = DT_NOPREFIX | DT_WORDBREAK |
                   (Alignment == Alinhamento::Centro    ? DT_CENTER
                    : Alignment == Alinhamento::Direita ? DT_RIGHT
                                                        : DT_LEFT);
    RECT sombra = area;
    OffsetRect(&sombra, ParaPixels(1), ParaPixels(1));
    SetTextColor(dc, CorSombra);
    DrawTextW(dc, Caption().c_str(), -1, &sombra, formato);
    SetTextColor(dc, Font().cor);
    DrawTextW(dc, Caption().c_str(), -1, &area, formato);
    SelectObject(dc, anterior);
    return true;
}

}  // namespace ui
