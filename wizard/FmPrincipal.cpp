#include "wizard/FmPrincipal.h"

TFmPrincipal* FmPrincipal = nullptr;

TFmPrincipal::TFmPrincipal() {
    SetCaption(L"Norvik - Pacote de Instalação Orvana 3");
    BorderStyle = ui::Borda::Simples;
    MaximizeBox = false;
    Centralizado = true;
    SetColor(RGB(255, 255, 255));
    SetClientSize(681, 382);
}
