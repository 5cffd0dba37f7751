#include "os/Assinatura.h"

#include <softpub.h>
#include <wintrust.h>

#include <cstdio>

#include "os/BibliotecaDoSistema.h"
#include "os/ErroSistema.h"

namespace os {

SituacaoAssinatura ClassificaVerificacao(LONG resultado) {
    switch (static_cast<HRESULT>(resultado)) {
    case ERROR_SUCCESS:
        return SituacaoAssinatura::Valida;
    // No signature at all; a file of a form Windows cannot hold a signature in; no provider for it.
    case TRUST_E_NOSIGNATURE:
    case TRUST_E_SUBJECT_FORM_UNKNOWN:
    case TRUST_E_PROVIDER_UNKNOWN:
        return SituacaoAssinatura::SemAssinatura;
    case CERT_E_UNTRUSTEDROOT:
    case CERT_E_UNTRUSTEDTESTROOT:
        return SituacaoAssinatura::RaizNaoConfiavel;
    // TRUST_E_BAD_DIGEST (a byte changed), a damaged signature, an expired or revoked certificate,
    // an explicitly distrusted publisher, and whatever else Windows may answer.
    default:
        return SituacaoAssinatura::Invalida;
    }
}

VerificacaoAssinatura VerificaAssinatura(const std::wstring& caminho, HANDLE aberto) {
    static const BibliotecaDoSistema wintrust(L"wintrust.dll");
    decltype(&::WinVerifyTrust) winVerifyTrust;
    wintrust.Resolve(winVerifyTrust, "WinVerifyTrust");

    WINTRUST_FILE_INFO arquivo{};
    arquivo.cbStruct = sizeof(arquivo);
    arquivo.pcwszFilePath = caminho.c_str();
    arquivo.hFile = aberto;
    WINTRUST_DATA dados{};
    dados.cbStruct = sizeof(dados);
    dados.dwUIChoice = WTD_UI_NONE;
    dados.fdwRevocationChecks = WTD_REVOKE_NONE;
    dados.dwUnionChoice = WTD_CHOICE_FILE;
    dados.pFile = &arquivo;
    dados.dwStateAction = WTD_STATEACTION_VERIFY;
    dados.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
    GUID acao = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG resultado = winVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &acao, &dados);
    // The state the verification kept is released whatever it answered.
    dados.dwStateAction = WTD_STATEACTION_CLOSE;
    winVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &acao, &dados);
    return {ClassificaVerificacao(resultado), resultado};
}

std::wstring DescreveVerificacao(LONG resultado) {
    wchar_t numero[16];
    std::swprintf(numero, 16, L"0x%08lX", static_cast<unsigned long>(resultado));
    const std::wstring codigo = std::wstring(L", código ") + numero;
    switch (static_cast<HRESULT>(resultado)) {
    case TRUST_E_BAD_DIGEST:
        return L"o conteúdo do arquivo não confere com a assinatura" + codigo;
    case TRUST_E_NOSIGNATURE:
        return L"o arquivo não tem assinatura digital" + codigo;
    case CERT_E_UNTRUSTEDROOT:
    case CERT_E_UNTRUSTEDTESTROOT:
        return L"o certificado não é de uma autoridade confiável neste computador" + codigo;
    }
    return L"a assinatura digital não é válida" + codigo + L": " + MensagemDoSistema(static_cast<DWORD>(resultado));
}

}  // namespace os
