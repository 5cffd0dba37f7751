#pragma once
// A picture of a folder tree for "nothing changed" and "back as it was" comparisons: every file and
// folder below it, with each file's size, last-write time and SHA-256 of its bytes.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ItemRetrato {
    bool pasta = false;
    std::uint64_t tamanho = 0;
    std::uint64_t hora = 0;  // FILETIME as one number
    std::array<unsigned char, 32> resumo{};
    bool operator==(const ItemRetrato&) const = default;
};

// Relative path (letter case as found) -> item. Sub-trees whose relative path starts with one of the
// names in `fora` ("Backup") are left out.
using Retrato = std::map<std::wstring, ItemRetrato>;
Retrato RetratoDaPasta(const std::wstring& pasta, const std::vector<std::wstring>& fora = {});

// What differs, one readable line per path (UTF-8): empty when the pictures are the same.
std::vector<std::string> DiferencasDeRetrato(const Retrato& antes, const Retrato& depois);
