#pragma once
// An archive entry's bytes held in memory, for tests that pack without files on disk.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "empacotador/Zip.h"

struct OrigemMemoria : empacotador::Origem {
    std::string bytes;
    size_t p = 0;
    explicit OrigemMemoria(std::string b) : bytes(std::move(b)) {}
    size_t Le(void* d, size_t n) override {
        n = std::min(n, bytes.size() - p);
        std::memcpy(d, bytes.data() + p, n);
        p += n;
        return n;
    }
};
