#pragma once
// The unit of every layout: the pixel of a 96-DPI screen. Forms give positions, sizes and font
// heights in it; the windows get them in the screen's pixels, turned here where a window is placed
// or drawn. The scale is the screen's resolution (LOGPIXELSY) over 96, read once per process.

namespace ui {

int DpiDaTela();
// Layout units to the screen's pixels: rounded to the nearest, down or up.
int ParaPixels(int unidades);
int ParaPixelsPorBaixo(int unidades);
int ParaPixelsPorCima(int unidades);
// The screen's pixels to layout units: rounded to the nearest, down or up.
int DePixels(int pixels);
int DePixelsPorBaixo(int pixels);
int DePixelsPorCima(int pixels);

}  // namespace ui
