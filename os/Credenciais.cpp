/*
 * Reads a secret from an environment variable first and, on Windows, from a generic credential of
 * the Credential Manager next. It also takes a variable out of the process environment so programs
 * started later do not inherit it. Both platforms offer the same two functions, but only the
 * Windows branch consults the credential store and only it throws.
 */
#include "os/Credenciais.h"

#include "os/Excecoes.h"
#include "os/Utf8.h"

#ifdef _WIN32
#include <windows.h>
#include <wincred.h>

#include <stdlib.h>

#include <memory>
#else
#include <cstdlib>
#endif

namespace os {

#ifdef _WIN32

static std::optional<std::wstring> LeAmbiente(const std::wstring& nome) {
    DWORD tamanho = GetEnvironmentVariableW(nome.c_str(), nullptr, 0);
    if (tamanho <= 1) return std::nullopt;  // not set, or set to an empty text
    std::wstring valor(tamanho, L'\0');
    // With no buffer, GetEnvironmentVariableW answers the size needed including its terminator;
    // after a successful copy it answers the length without it, so this resize drops the
    // terminator.
    valor.resize(GetEnvironmentVariableW(nome.c_str(), valor.data(), tamanho));
    return valor;
}

static std::optional<std::wstring> LeCredencial(const std::wstring& alvo) {
    PCREDENTIALW credencial = nullptr;
    // Only a missing credential means no secret; any other failure throws with the target and the
    // code, never the blob.
    if (!CredReadW(alvo.c_str(), CRED_TYPE_GENERIC, 0, &credencial)) {
        DWORD codigo = GetLastError();
        if (codigo == ERROR_NOT_FOUND) return std::nullopt;
        throw os::Exception(L"Não foi possível ler a credencial \"" + alvo +
                            L"\" do Gerenciador de Credenciais do Windows (erro " + std::to_wstring(codigo) + L").");
    }
    // Frees the credential on every path below, including the empty-blob return.
    std::unique_ptr<CREDENTIALW, decltype(&CredFree)> dono(credencial, &CredFree);
    if (credencial->CredentialBlobSize == 0) return std::nullopt;
    // The blob holds UTF-16 bytes, so a 10-byte blob gives 5 characters.
    return std::wstring(reinterpret_cast<const wchar_t*>(credencial->CredentialBlob),
                        credencial->CredentialBlobSize / sizeof(wchar_t));
}

std::optional<std::wstring> LeSegredo(const std::wstring& alvo, const std::wstring& variavelAmbiente) {
    if (auto valor = LeAmbiente(variavelAmbiente)) return valor;
    return LeCredencial(alvo);
}

std::optional<std::wstring> RetiraDoAmbiente(const std::wstring& variavelAmbiente) {
    auto valor = LeAmbiente(variavelAmbiente);
    // The value is read before both removals, which would otherwise leave nothing to return.
    SetEnvironmentVariableW(variavelAmbiente.c_str(), nullptr);
    _wputenv((variavelAmbiente + L"=").c_str());  // "NAME=" removes it from the runtime's copy
    return valor;
}

#else

std::optional<std::wstring> LeSegredo(const std::wstring&, const std::wstring& variavelAmbiente) {
    const char* valor = std::getenv(os::ParaUtf8(variavelAmbiente).c_str());
    if (!valor || !*valor) return std::nullopt;
    // Byte for byte, as the database client of this build passes names and passwords on.
    std::wstring segredo;
    // Each byte becomes one character, so the UTF-8 bytes C3 A9 become the two characters U+00C3
    // and U+00A9.
    for (const char* c = valor; *c; ++c) segredo += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return segredo;
}

std::optional<std::wstring> RetiraDoAmbiente(const std::wstring& variavelAmbiente) {
    auto valor = LeSegredo({}, variavelAmbiente);
    unsetenv(os::ParaUtf8(variavelAmbiente).c_str());
    return valor;
}

#endif

}  // namespace os
