#include "ui/Linhas.h"

#include <windows.h>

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
        if (CompareStringOrdinal(linhas_[i].c_str(), static_cast<int>(linhas_[i].size()), texto.c_str(),
                                 static_cast<int>(texto.size()), TRUE) == CSTR_EQUAL)
            return static_cast<int>(i);
    }
    return -1;
}

std::wstring Linhas::Text() const {
    std::wstring texto;
    for (const auto& linha : linhas_) texto += linha + L"\r\n";
    return texto;
}

void Linhas::SetText(const std::wstring& texto) {
    linhas_.clear();
    size_t inicio = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != L'\r' && texto[i] != L'\n') continue;
        linhas_.push_back(texto.substr(inicio, i - inicio));
        if (texto[i] == L'\r' && i + 1 < texto.size() && texto[i + 1] == L'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) linhas_.push_back(texto.substr(inicio));
    Mudou();
}

}  // namespace ui
