#include "os/DataLocal.h"

#include <windows.h>

namespace os {

std::wstring DataDeHoje() {
    wchar_t separador[8] = L"/";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, separador, 8);
    SYSTEMTIME hoje;
    GetLocalTime(&hoje);
    auto digitos = [](unsigned valor, size_t tamanho) {
        std::wstring texto = std::to_wstring(valor);
        return std::wstring(tamanho > texto.size() ? tamanho - texto.size() : 0, L'0') + texto;
    };
    return digitos(hoje.wDay, 2) + separador + digitos(hoje.wMonth, 2) + separador + digitos(hoje.wYear, 4);
}

}  // namespace os
