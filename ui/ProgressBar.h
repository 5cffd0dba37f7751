#pragma once
#include "ui/Controle.h"

namespace ui {

// A progress bar from 0 to Max. The position always stays within 0..Max, as the common control
// keeps it; the window shows the same.
class ProgressBar : public Controle {
public:
    using Controle::Controle;

    int Max() const { return max_; }
    void SetMax(int valor);
    int Position() const { return position_; }
    void SetPosition(int valor);

protected:
    const wchar_t* ClasseJanela() const override;
    DWORD Estilo() const override { return WS_CHILD; }
    void AposCriarJanela() override;

private:
    void Espelha() const;

    int max_ = 100;
    int position_ = 0;
};

}  // namespace ui
