/*
 * Turns a Windows error code into the system's message text and raises it as an EOSError, prefixed
 * by the caller's context.
 */
#include "os/ErroSistema.h"

#include "os/Excecoes.h"

namespace os {

std::wstring MensagemDoSistema(DWORD codigo) {
    wchar_t* texto = nullptr;
    DWORD tamanho =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    // The system allocates the text; it is copied and freed before its trailing line break is
    // trimmed.
    std::wstring mensagem = tamanho ? std::wstring(texto, tamanho) : std::wstring();
    LocalFree(texto);
    while (!mensagem.empty() && (mensagem.back() == L'\n' || mensagem.back() == L'\r' || mensagem.back() == L' '))
        mensagem.pop_back();
    // A code the system has no text for still yields a message naming the code.
    if (mensagem.empty()) mensagem = L"Erro do sistema " + std::to_wstring(codigo) + L".";
    return mensagem;
}

static std::wstring MontaMensagem(DWORD codigo, const std::wstring& contexto) {
    std::wstring mensagem = MensagemDoSistema(codigo);
    return contexto.empty() ? mensagem : contexto + L": " + mensagem;
}

EOSError::EOSError(DWORD codigo, const std::wstring& contexto)
    : Exception(MontaMensagem(codigo, contexto)), codigo_(codigo) {}

// The default code is GetLastError taken at the call, so call this right after the failing
// function.
void LancaErroSistema(const std::wstring& contexto, DWORD codigo) { throw EOSError(codigo, contexto); }

}  // namespace os
