#pragma once
#include "ui/Edit.h"
#include "ui/Linhas.h"

namespace ui {

// A multi-line text box whose text is a list of lines.
class Memo : public Edit {
public:
    explicit Memo(Container* pai);

    Linhas& Lines() { return linhas_; }
    const Linhas& Lines() const { return linhas_; }
    bool ReadOnly = false;

    void AoComando(WORD notificacao) override;

protected:
    DWORD Estilo() const override;
    std::wstring TextoJanela() const override { return linhas_.Text(); }

private:
    Linhas linhas_;
    bool sincronizando_ = false;
};

}  // namespace ui
