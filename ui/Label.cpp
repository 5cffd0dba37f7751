/*
 * Sizes an auto-sized label to its measured caption and picks the static control's alignment
 * style.
 */
#include "ui/Label.h"

#include "ui/Container.h"

namespace ui {

// Sizes the label once at construction, since autoSize_ starts true.
Label::Label(Container* pai) : Controle(pai) { AoMudarTamanhoOuTexto(); }

DWORD Label::Estilo() const {
    DWORD estilo = WS_CHILD | SS_NOPREFIX;
    if (Alignment == Alinhamento::Centro) return estilo | SS_CENTER;
    if (Alignment == Alinhamento::Direita) return estilo | SS_RIGHT;
    // Left-aligned text turns wrapping off only when it is auto-sized and WordWrap is off; a
    // fixed-size label wraps.
    return estilo | (WordWrap || !autoSize_ ? SS_LEFT : SS_LEFTNOWORDWRAP);
}

void Label::SetAutoSize(bool valor) {
    autoSize_ = valor;
    AoMudarTamanhoOuTexto();
}

void Label::AoMudarTamanhoOuTexto() {
    // medindo_ blocks re-entry while this call is setting the bounds, in case SetBounds reports
    // the change back here.
    if (!autoSize_ || medindo_) return;
    medindo_ = true;
    SIZE tamanho = MedeTexto(Font(), Caption());
    SetBounds(Left(), Top(), tamanho.cx, tamanho.cy);
    medindo_ = false;
}

}  // namespace ui
