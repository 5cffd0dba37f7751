#pragma once
#include "ui/Controle.h"

namespace ui {

// A picture showing one of the system's icons (IDI_ERROR, IDI_INFORMATION, ...) at its own size.
class Picture : public Controle {
public:
    Picture(Container* pai, LPCWSTR icone);

protected:
    const wchar_t* ClasseJanela() const override { return L"STATIC"; }
    DWORD Estilo() const override { return WS_CHILD | SS_ICON | SS_REALSIZEIMAGE; }
    void AposCriarJanela() override;

private:
    LPCWSTR icone_;
};

}  // namespace ui
