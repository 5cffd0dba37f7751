#pragma once
// Real uninstall entries for a test: sub-keys of the uninstall key under HKLM in the 64-bit view,
// with names no other test uses, removed when the object goes.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

struct ValorRegistro {
    ValorRegistro(std::wstring nome, const std::wstring& texto, DWORD tipo = REG_SZ);
    ValorRegistro(std::wstring nome, DWORD numero);
    std::wstring nome;
    DWORD tipo;
    std::vector<BYTE> dados;
};

class EntradasDesinstalacao {
public:
    EntradasDesinstalacao();
    ~EntradasDesinstalacao();
    EntradasDesinstalacao(const EntradasDesinstalacao&) = delete;
    EntradasDesinstalacao& operator=(const EntradasDesinstalacao&) = delete;

    // A text unique to this object, to put into display names and find them again among the
    // entries the machine already has.
    const std::wstring& Marca() const { return marca_; }

    // Creates the entry Marca() + sufixo with these values.
    void Cria(const std::wstring& sufixo, std::initializer_list<ValorRegistro> valores);
    // The suffixes of this object's entries in the order the registry lists its sub-keys.
    std::vector<std::wstring> OrdemDoRegistro() const;

private:
    std::wstring marca_;
    std::vector<std::wstring> sufixos_;
};

// The lines that contain the text, in their order.
std::vector<std::wstring> LinhasCom(const std::vector<std::wstring>& linhas, const std::wstring& trecho);
