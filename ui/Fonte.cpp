#include "ui/Fonte.h"

namespace ui {

int Fonte::AlturaDePontos(int pontos) {
    HDC tela = GetDC(nullptr);
    int dpi = GetDeviceCaps(tela, LOGPIXELSY);
    ReleaseDC(nullptr, tela);
    return MulDiv(pontos, dpi, 72);
}

os::HandleGdi Fonte::Cria() const {
    LOGFONTW descricao{};
    descricao.lfHeight = -altura;
    descricao.lfWeight = negrito ? FW_BOLD : FW_NORMAL;
    descricao.lfCharSet = DEFAULT_CHARSET;
    descricao.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(descricao.lfFaceName, nome.c_str(), LF_FACESIZE);
    return os::HandleGdi(CreateFontIndirectW(&descricao));
}

}  // namespace ui
