#pragma once
// Zip records written byte by byte, for archives our archiver would never make: names that differ
// between the local and the central record, entries that share bytes, sizes that lie. Entries are
// stored (method 0); offsets count from the start of the zip.
#include <zlib.h>

#include <cstdint>
#include <string>

namespace zipcru {

inline void Poe16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Poe32(std::string& s, uint32_t v) {
    Poe16(s, v & 0xFFFF);
    Poe16(s, v >> 16);
}
inline uint32_t Crc(const std::string& dados) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(dados.data()), static_cast<uInt>(dados.size())));
}

// The fields the local header and the central record share, from the version needed to extract
// through the name's length: UTF-8 names, stored, no time, and `tamanho` as the inflated size.
inline void PoeCamposComuns(std::string& s, const std::string& nome, const std::string& dados, uint32_t tamanho) {
    Poe16(s, 20);
    Poe16(s, 0x0800);
    Poe16(s, 0);
    Poe32(s, 0);
    Poe32(s, Crc(dados));
    Poe32(s, static_cast<uint32_t>(dados.size()));
    Poe32(s, tamanho);
    Poe16(s, static_cast<uint32_t>(nome.size()));
}

// A local header with its name and data.
inline std::string Local(const std::string& nome, const std::string& dados) {
    std::string s;
    Poe32(s, 0x04034b50);
    PoeCamposComuns(s, nome, dados, static_cast<uint32_t>(dados.size()));
    Poe16(s, 0);
    return s + nome + dados;
}

// A central record; `tamanho` is the size it declares once inflated (stored: the data's own size).
inline std::string Central(const std::string& nome, const std::string& dados, uint32_t local, uint32_t tamanho) {
    std::string s;
    Poe32(s, 0x02014b50);
    Poe16(s, 20);
    PoeCamposComuns(s, nome, dados, tamanho);
    for (int i = 0; i < 4; ++i) Poe16(s, 0);
    Poe32(s, 0x20);
    Poe32(s, local);
    return s + nome;
}
inline std::string Central(const std::string& nome, const std::string& dados, uint32_t local) {
    return Central(nome, dados, local, static_cast<uint32_t>(dados.size()));
}

// The end record after the central directory `central`, which starts at `inicio`.
inline std::string Fim(uint32_t entradas, const std::string& central, uint32_t inicio, const std::string& comentario) {
    std::string s = central;
    Poe32(s, 0x06054b50);
    Poe32(s, 0);
    Poe16(s, entradas);
    Poe16(s, entradas);
    Poe32(s, static_cast<uint32_t>(central.size()));
    Poe32(s, inicio);
    Poe16(s, static_cast<uint32_t>(comentario.size()));
    return s + comentario;
}

}  // namespace zipcru
