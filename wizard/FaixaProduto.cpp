/*
 * Paints the strip on WM_PAINT only; any other message returns false.
 */
#include "wizard/FaixaProduto.h"

#include <algorithm>

#include "ui/Escala.h"

namespace wizard {

bool FaixaProduto::TrataMensagem(UINT mensagem, WPARAM, LPARAM, LRESULT& resultado) {
    if (mensagem != WM_PAINT) return false;
    PAINTSTRUCT pintura;
    HDC dc = BeginPaint(janela_, &pintura);
    RECT area;
    GetClientRect(janela_, &area);
    const int largura = area.right, altura = area.bottom;
    for (int y = 0; y < altura; y += 2) {
        // The shade falls from 120 at the top toward 30 at the bottom. With altura 382, y=0 gives
        // RGB(10,100,210), and y=380 gives 120-89=31, so RGB(10,55,121). std::max keeps the
        // divisor at least 1.
        int tom = 120 - 90 * y / std::max(1, altura);
        os::HandleGdi pincel(CreateSolidBrush(RGB(10, 40 + tom / 2, 90 + tom)));
        RECT faixa{0, y, largura, y + 2};
        FillRect(dc, &faixa, static_cast<HBRUSH>(pincel.get()));
    }
    LOGFONTW descricao{};
    descricao.lfHeight = -ui::ParaPixels(30);
    descricao.lfWeight = FW_BOLD;
    descricao.lfEscapement = descricao.lfOrientation = 900;  // written upwards
    lstrcpyW(descricao.lfFaceName, L"Arial");
    os::HandleGdi fonte(CreateFontIndirectW(&descricao));
    // The earlier font is selected back before fonte goes out of scope, so the DC is not left
    // holding the font when it is released.
    HGDIOBJ anterior = SelectObject(dc, fonte.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const wchar_t* nome = L"Orvana 3";
    TextOutW(dc, (largura - ui::ParaPixels(30)) / 2, altura - ui::ParaPixels(24), nome, lstrlenW(nome));
    SelectObject(dc, anterior);
    EndPaint(janela_, &pintura);
    resultado = 0;
    return true;
}

}  // namespace wizard
