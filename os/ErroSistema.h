#pragma once
#include <windows.h>
#include <string>
#include "os/Excecoes.h"

namespace os {

// A failure of the operating system, with the system's own message text.
class EOSError : public Exception {
public:
    EOSError(DWORD codigo, const std::wstring& contexto);
    DWORD Codigo() const noexcept { return codigo_; }

private:
    DWORD codigo_;
};

std::wstring MensagemDoSistema(DWORD codigo);
[[noreturn]] void LancaErroSistema(const std::wstring& contexto, DWORD codigo = GetLastError());

}  // namespace os
