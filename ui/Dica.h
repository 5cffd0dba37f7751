#pragma once
// The hint of a control: a small window with a text that the system shows while the mouse rests on
// the control. Its text is the Caption. Declared after the control it explains, in the same
// container, so the control's window exists when the hint's is made.
#include "ui/Controle.h"

namespace ui {

class Dica : public Controle {
public:
    Dica(Container* pai, const Controle& alvo);

    const Controle& Alvo() const { return alvo_; }
    void SetCaption(const std::wstring& texto) override;

protected:
    const wchar_t* ClasseJanela() const override;
    // A pop-up owned by the container's window: the system places and shows it.
    DWORD Estilo() const override;
    void AposCriarJanela() override;

private:
    const Controle& alvo_;
};

}  // namespace ui
