/*
 * Keeps the lines in a vector and calls the change callback after every mutation; the reading
 * methods never call it.
 */
#include "ui/Linhas.h"

#include <windows.h>

#include "os/ArquivoTexto.h"

namespace ui {

void Linhas::Add(const std::wstring& linha) {
    linhas_.push_back(linha);
    Mudou();
}

void Linhas::Clear() {
    linhas_.clear();
    Mudou();
}

void Linhas::Assign(std::vector<std::wstring> linhas) {
    linhas_ = std::move(linhas);
    Mudou();
}

int Linhas::IndexOf(const std::wstring& texto) const {
    for (size_t i = 0; i < linhas_.size(); ++i) {
        // Ordinal comparison with case ignored (the TRUE argument), so no locale rules apply; the
        // explicit lengths make embedded null characters count.
        if (CompareStringOrdinal(linhas_[i].c_str(), static_cast<int>(linhas_[i].size()), texto.c_str(),
                                 static_cast<int>(texto.size()), TRUE) == CSTR_EQUAL)
            return static_cast<int>(i);
    }
    return -1;
}

std::wstring Linhas::Text() const {
    std::wstring texto;
    // The last line gets CR LF too: {"a","b"} gives "a\r\nb\r\n", and an empty list gives an empty
    // string.
    for (const auto& linha : linhas_) texto += linha + L"\r\n";
    return texto;
}

void Linhas::SetText(const std::wstring& texto) {
    linhas_ = os::DivideLinhas(texto);
    Mudou();
}

}  // namespace ui
