/*
 * Puts Unicode text on the clipboard and reads it back; each call opens the clipboard through a
 * guard that closes it on every return path.
 */
#include "os/AreaTransferencia.h"

#include <windows.h>
#include <cstring>

namespace os {

namespace {

class ClipboardAberto {
public:
    ClipboardAberto() : aberto_(OpenClipboard(nullptr) != 0) {}
    ~ClipboardAberto() {
        if (aberto_) CloseClipboard();
    }
    ClipboardAberto(const ClipboardAberto&) = delete;
    ClipboardAberto& operator=(const ClipboardAberto&) = delete;
    explicit operator bool() const { return aberto_; }

private:
    bool aberto_;
};

}  // namespace

bool CopiaParaAreaTransferencia(const std::wstring& texto) {
    ClipboardAberto clipboard;
    if (!clipboard) return false;
    // Emptying makes this program the clipboard's owner, which SetClipboardData needs; the byte
    // count includes the closing null.
    EmptyClipboard();
    size_t bytes = (texto.size() + 1) * sizeof(wchar_t);
    HGLOBAL memoria = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memoria) return false;
    std::memcpy(GlobalLock(memoria), texto.c_str(), bytes);
    GlobalUnlock(memoria);
    // On success the clipboard owns the memory.
    if (!SetClipboardData(CF_UNICODETEXT, memoria)) {
        GlobalFree(memoria);
        return false;
    }
    return true;
}

std::wstring TextoDaAreaTransferencia() {
    ClipboardAberto clipboard;
    if (!clipboard) return {};
    HANDLE dados = GetClipboardData(CF_UNICODETEXT);
    if (!dados) return {};
    // The handle stays the clipboard's: the text is copied out before the unlock and the close. No
    // text, or a busy clipboard, gives an empty string.
    std::wstring texto(static_cast<const wchar_t*>(GlobalLock(dados)));
    GlobalUnlock(dados);
    return texto;
}

}  // namespace os
