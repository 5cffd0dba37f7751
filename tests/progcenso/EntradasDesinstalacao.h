#pragma once
// Real uninstall entries for a test: sub-keys of the uninstall key under HKLM, in the 64-bit view
// unless a test asks for the 32-bit one (Wow6432Node), with names no other test uses, removed when
// the object goes. Every call names its view, so a 32-bit test program writes where a 64-bit one does.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

struct ValorRegistro {
    ValorRegistro(std::wstring nome, const std::wstring& texto, DWORD tipo = REG_SZ);
    ValorRegistro(std::wstring nome, DWORD numero);
    ValorRegistro(std::wstring nome, std::vector<BYTE> binario);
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

    // Creates the entry Marca() + sufixo with these values, in the registry view given by
    // KEY_WOW64_64KEY or KEY_WOW64_32KEY.
    void Cria(const std::wstring& sufixo, std::initializer_list<ValorRegistro> valores,
              REGSAM visao = KEY_WOW64_64KEY);
    // The suffixes of this object's entries in the order the registry lists its sub-keys.
    std::vector<std::wstring> OrdemDoRegistro() const;

private:
    std::wstring marca_;
    struct Criada {
        std::wstring sufixo;
        REGSAM visao;
    };
    std::vector<Criada> criadas_;
};

// The lines that contain the text, in their order.
std::vector<std::wstring> LinhasCom(const std::vector<std::wstring>& linhas, const std::wstring& trecho);
