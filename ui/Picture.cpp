#include "ui/Picture.h"

#include "ui/Escala.h"

namespace ui {

Picture::Picture(Container* pai, LPCWSTR icone) : Controle(pai), icone_(icone) {
    SetBounds(0, 0, DePixels(GetSystemMetrics(SM_CXICON)), DePixels(GetSystemMetrics(SM_CYICON)));
}

void Picture::AposCriarJanela() {
    // Shared system icons need no destruction.
    SendMessageW(janela_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icone_)), 0);
}

}  // namespace ui
