/*
 * Lays out a text box with a square browse button and runs the folder dialog through the dialog
 * service, starting from the current text or, when that is empty, from InitialDir.
 */
#include "ui/EditPasta.h"

#include "ui/Dialogos.h"

namespace ui {

EditPasta::EditPasta(Container* pai) : Container(pai) {
    botao_.SetCaption(L"...");
    botao_.OnClick = [this] { AbreDialogo(); };
}

void EditPasta::SetEnabled(bool valor) {
    Container::SetEnabled(valor);
    edit_.SetEnabled(valor);
    botao_.SetEnabled(valor);
}

void EditPasta::AbreDialogo() {
    const std::wstring inicio = Text().empty() ? InitialDir : Text();
    std::optional<std::wstring> escolhida = Dialogos().EscolhePasta(DialogTitle, inicio);
    // After a cancel, nome is the starting folder, so OnAfterDialog always gets one; its changes
    // to nome are kept only when the dialog was confirmed.
    std::wstring nome = escolhida.value_or(inicio);
    if (OnAfterDialog) OnAfterDialog(nome, escolhida.has_value());
    if (!escolhida) return;
    SetText(nome);
    InitialDir = nome;
}

void EditPasta::SetBounds(int left, int top, int width, int height) {
    Container::SetBounds(left, top, width, height);
    // The button is as wide as the control is tall, and the box takes the rest less a 2-unit gap,
    // never below 0: for example, 200 by 21 gives a 177-wide box and a button at x 179.
    const int larguraBotao = height;
    edit_.SetBounds(0, 0, std::max(0, width - larguraBotao - 2), height);
    botao_.SetBounds(width - larguraBotao, 0, larguraBotao, height);
}

}  // namespace ui
