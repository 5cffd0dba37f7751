#pragma once
// A list of text lines (a memo's lines, a list's items) that tells its owner when it changes.
#include <functional>
#include <string>
#include <vector>

namespace ui {

class Linhas {
public:
    explicit Linhas(std::function<void()> aoMudar = {}) : aoMudar_(std::move(aoMudar)) {}

    int Count() const { return static_cast<int>(linhas_.size()); }
    const std::wstring& operator[](int indice) const { return linhas_.at(static_cast<size_t>(indice)); }
    const std::vector<std::wstring>& Todas() const { return linhas_; }
    auto begin() const { return linhas_.begin(); }
    auto end() const { return linhas_.end(); }

    void Add(const std::wstring& linha);
    void Clear();
    void Assign(std::vector<std::wstring> linhas);
    // Position of the first line equal to the text ignoring case, or -1.
    int IndexOf(const std::wstring& texto) const;
    // All lines, each followed by CR LF.
    std::wstring Text() const;
    // Splits at CR LF, LF or a lone CR.
    void SetText(const std::wstring& texto);

private:
    void Mudou() {
        if (aoMudar_) aoMudar_();
    }
    std::vector<std::wstring> linhas_;
    std::function<void()> aoMudar_;
};

}  // namespace ui
