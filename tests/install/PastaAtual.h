#pragma once
// The process's current folder moved to a test folder for as long as the object lives, since
// ProgCenso writes, and the installer reads, Lista.txt there.
#include <windows.h>

#include <string>

#include "os/PastasEspeciais.h"

class PastaAtual {
public:
    explicit PastaAtual(const std::wstring& pasta) : anterior_(os::PastaAtual()) {
        SetCurrentDirectoryW(pasta.c_str());
    }
    ~PastaAtual() { SetCurrentDirectoryW(anterior_.c_str()); }
    PastaAtual(const PastaAtual&) = delete;
    PastaAtual& operator=(const PastaAtual&) = delete;

private:
    std::wstring anterior_;
};
