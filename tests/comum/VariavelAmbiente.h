#pragma once
// Sets (or removes, with nullopt) an environment variable of the test process while the object
// lives, and restores the previous state afterwards.
#include <cstdlib>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

class VariavelAmbiente {
public:
    VariavelAmbiente(std::string nome, const std::optional<std::string>& valor)
        : nome_(std::move(nome)), anterior_(Le()) {
        Define(valor);
    }
    ~VariavelAmbiente() { Define(anterior_); }
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

private:
    // The code under test reads the process environment with GetEnvironmentVariableW on Windows,
    // which the C runtime's copy (getenv, _putenv) does not follow.
    std::optional<std::string> Le() const {
#ifdef _WIN32
        char valor[4096];
        DWORD tamanho = GetEnvironmentVariableA(nome_.c_str(), valor, sizeof valor);
        if (tamanho == 0 || tamanho >= sizeof valor) return std::nullopt;
        return std::string(valor, tamanho);
#else
        const char* valor = std::getenv(nome_.c_str());
        return valor ? std::optional<std::string>(valor) : std::nullopt;
#endif
    }

    void Define(const std::optional<std::string>& valor) {
#ifdef _WIN32
        SetEnvironmentVariableA(nome_.c_str(), valor ? valor->c_str() : nullptr);
#else
        if (valor)
            setenv(nome_.c_str(), valor->c_str(), 1);
        else
            unsetenv(nome_.c_str());
#endif
    }

    std::string nome_;
    std::optional<std::string> anterior_;
};
