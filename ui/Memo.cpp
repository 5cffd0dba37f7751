/*
 * Keeps the memo's lines and its edit window in step, in both directions.
 */
#include "ui/Memo.h"

namespace ui {

Memo::Memo(Container* pai)
    : Edit(pai), linhas_([this] {
          // A change to the lines pushes the whole text to the window, unless the change came from
          // the window itself.
          if (!sincronizando_ && janela_) SetWindowTextW(janela_, linhas_.Text().c_str());
      }) {}

DWORD Memo::Estilo() const {
    return WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL |
           ES_AUTOHSCROLL | (ReadOnly ? ES_READONLY : 0);
}

void Memo::AoComando(WORD notificacao) {
    if (notificacao != EN_CHANGE) return Edit::AoComando(notificacao);
    int tamanho = GetWindowTextLengthW(janela_);
    std::wstring texto(static_cast<size_t>(tamanho) + 1, L'\0');
    // Trims the buffer to the number of characters actually copied.
    texto.resize(static_cast<size_t>(GetWindowTextW(janela_, texto.data(), tamanho + 1)));
    // Without this flag, SetText's callback would write the same text back to the window, and the
    // edit would send another EN_CHANGE.
    sincronizando_ = true;
    linhas_.SetText(texto);
    sincronizando_ = false;
    if (OnChange) OnChange();
}

}  // namespace ui
