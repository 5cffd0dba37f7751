/*
 * Paints the group box's frame and caption itself and returns false for every message but
 * WM_PAINT. The font's text height places the frame's top line half a line down. The caption is
 * then drawn over that line on an opaque background in the control's colour, so the line does not
 * show through the text.
 */
#include "ui/GroupBox.h"

#include "ui/Escala.h"

namespace ui {

const wchar_t* GroupBox::ClasseJanela() const {
    // A function-local static, so the window class is registered on the first call only.
    static const wchar_t* const classe = RegistraClasse(L"OrvanaGroupBox");
    return classe;
}

bool GroupBox::TrataMensagem(UINT mensagem, WPARAM, LPARAM, LRESULT& resultado) {
    if (mensagem != WM_PAINT) return false;
    PAINTSTRUCT pintura;
    HDC dc = BeginPaint(janela_, &pintura);
    Pinta(dc);
    EndPaint(janela_, &pintura);
    resultado = 0;
    return true;
}

void GroupBox::Pinta(HDC dc) const {
    os::HandleGdi fonte = Font().Cria();
    HGDIOBJ anterior = SelectObject(dc, fonte.get());
    TEXTMETRICW medidas;
    GetTextMetricsW(dc, &medidas);
    // The frame's top line runs through the middle of the caption, as in the system's group boxes.
    RECT area;
    GetClientRect(janela_, &area);
    // Example: with a text height of 16 pixels the etched frame starts at y = 8 and runs to the
    // client area's bottom edge.
    RECT moldura{0, medidas.tmHeight / 2, area.right, area.bottom};
    DrawEdge(dc, &moldura, EDGE_ETCHED, BF_RECT);
    if (!Caption().empty()) {
        SetTextColor(dc, Font().cor);
        SetBkColor(dc, Color());
        SetBkMode(dc, OPAQUE);
        // The caption is inset 8 layout units from each side, converted to screen pixels.
        RECT texto{ParaPixels(8), 0, area.right - ParaPixels(8), medidas.tmHeight};
        DrawTextW(dc, Caption().c_str(), static_cast<int>(Caption().size()), &texto, DT_SINGLELINE | DT_NOPREFIX);
    }
    // The previous font is put back before fonte, the font created here, goes out of scope.
    SelectObject(dc, anterior);
}

}  // namespace ui
