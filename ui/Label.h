#pragma once
#include "ui/Controle.h"

namespace ui {

enum class Alinhamento { Esquerda, Centro, Direita };

// Static text. With AutoSize (the default) it measures its caption with its own font, with or
// without a window, and takes that size.
class Label : public Controle {
public:
    explicit Label(Container* pai);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool valor);
    bool WordWrap = false;
    bool Transparent = true;
    Alinhamento Alignment = Alinhamento::Esquerda;

protected:
    const wchar_t* ClasseJanela() const override { return L"STATIC"; }
    DWORD Estilo() const override;
    void AoMudarTamanhoOuTexto() override;

private:
    bool autoSize_ = true;
    bool medindo_ = false;
};

}  // namespace ui
