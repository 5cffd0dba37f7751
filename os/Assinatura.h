#pragma once
// The Authenticode signature of a program file, as Windows' WinVerifyTrust judges it. wintrust.dll
// is not one of the KnownDLLs: it is loaded on use from the system folder, never imported.
#include <windows.h>

#include <string>

namespace os {

enum class SituacaoAssinatura {
    Valida,            // signed, intact, by a certificate this computer trusts
    RaizNaoConfiavel,  // signed and intact, but the certificate's root is not trusted here
    SemAssinatura,     // Windows found no signature in the file
    Invalida,          // signed, but the signature or the contents do not check out
};

// What a WinVerifyTrust result means. The intact-but-untrusted roots are told apart from the
// broken ones: the digest is checked before the chain, so an untrusted root says the bytes are
// those that were signed.
SituacaoAssinatura ClassificaVerificacao(LONG resultado);

struct VerificacaoAssinatura {
    SituacaoAssinatura situacao;
    LONG resultado;  // WinVerifyTrust's answer, for messages
};

// Checks the file's signature (WINTRUST_ACTION_GENERIC_VERIFY_V2) without any window and without
// looking up revocation over the network (an installer runs on computers without internet).
// `aberto`, when given, is a handle of the same file open for reading: the check then reads the
// very bytes the caller goes on to use. Throws os::EOSError when wintrust.dll cannot be loaded.
VerificacaoAssinatura VerificaAssinatura(const std::wstring& caminho, HANDLE aberto = nullptr);

// The result in words, for a message: ours for the usual cases, the system's otherwise.
std::wstring DescreveVerificacao(LONG resultado);

}  // namespace os
