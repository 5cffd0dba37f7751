#pragma once
// A folder edit: a text box with a browse button that opens the folder-only dialog (through the
// dialog service). After every dialog, confirmed or not, OnAfterDialog sees the folder and may
// change it; the text takes it only when the dialog was confirmed.
#include <functional>
#include <string>

#include "ui/Button.h"
#include "ui/Container.h"
#include "ui/Edit.h"

namespace ui {

class EditPasta : public Container {
public:
    explicit EditPasta(Container* pai);

    const std::wstring& Text() const { return edit_.Text(); }
    void SetText(const std::wstring& texto) { edit_.SetText(texto); }
    void SetEnabled(bool valor) override;

    std::wstring InitialDir;
    std::wstring DialogTitle;
    // nome: the folder the dialog returned (after a cancel, the one it started in).
    std::function<void(std::wstring& nome, bool confirmado)> OnAfterDialog;

    void AbreDialogo();  // what the browse button does
    void SetBounds(int left, int top, int width, int height) override;

private:
    Edit edit_{this};
    Button botao_{this};
};

}  // namespace ui
