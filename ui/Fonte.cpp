/*
 * Turns a Fonte into a GDI font at the screen's resolution and measures text with it, converting
 * through the layout-unit functions of Escala.
 */
#include "ui/Fonte.h"

#include "ui/Escala.h"

namespace ui {

// A point is 1/72 inch and a layout unit 1/96, so 8 points give MulDiv(8, 96, 72) = 11 units
// (10.67 rounded).
int Fonte::AlturaDePontos(int pontos) { return MulDiv(pontos, USER_DEFAULT_SCREEN_DPI, 72); }

os::HandleGdi Fonte::Cria() const {
    LOGFONTW descricao{};
    // A negative height asks GDI for the character height rather than the cell height.
    descricao.lfHeight = -ParaPixelsPorBaixo(altura);
    descricao.lfWeight = negrito ? FW_BOLD : FW_NORMAL;
    descricao.lfCharSet = DEFAULT_CHARSET;
    descricao.lfQuality = DEFAULT_QUALITY;
    // Names longer than LF_FACESIZE - 1 characters are cut, and the terminator always fits.
    lstrcpynW(descricao.lfFaceName, nome.c_str(), LF_FACESIZE);
    return os::HandleGdi(CreateFontIndirectW(&descricao));
}

SIZE MedeTexto(const Fonte& fonte, const std::wstring& texto) {
    // Layouts measure one font many times over (a message is wrapped a character at a time): the
    // last font made is kept.
    static Fonte ultima;
    static os::HandleGdi gdi;
    // The statics make the cache one per process, and the GDI font is remade only when the
    // description differs.
    if (!gdi || !(ultima == fonte)) {
        ultima = fonte;
        gdi = fonte.Cria();
    }
    HDC tela = GetDC(nullptr);
    HGDIOBJ anterior = SelectObject(tela, gdi.get());
    RECT area{0, 0, 0, 0};
    // An empty text is measured as a space so that its height is one line; its width is reported
    // as 0 below.
    const std::wstring medido = texto.empty() ? L" " : texto;
    DrawTextW(tela, medido.c_str(), static_cast<int>(medido.size()), &area, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(tela, anterior);
    ReleaseDC(nullptr, tela);
    return {texto.empty() ? 0 : DePixelsPorCima(area.right - area.left), DePixelsPorCima(area.bottom - area.top)};
}

}  // namespace ui
