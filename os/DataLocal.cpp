/*
 * Formats the local date with the user's date separator, and the local time as a fixed, sortable
 * stamp.
 */
#include "os/DataLocal.h"

#include <windows.h>

#include <cwchar>

namespace os {

std::wstring DataDeHoje() {
    // Holds up to seven separator characters plus the terminator.
    wchar_t separador[8] = L"/";
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, separador, 8);
    SYSTEMTIME hoje;
    GetLocalTime(&hoje);
    // Left-pads with zeros to tamanho digits, so 7 becomes 07; a longer number stays whole.
    auto digitos = [](unsigned valor, size_t tamanho) {
        std::wstring texto = std::to_wstring(valor);
        return std::wstring(tamanho > texto.size() ? tamanho - texto.size() : 0, L'0') + texto;
    };
    return digitos(hoje.wDay, 2) + separador + digitos(hoje.wMonth, 2) + separador + digitos(hoje.wYear, 4);
}

std::wstring DataHoraAgora() {
    SYSTEMTIME agora;
    GetLocalTime(&agora);
    wchar_t texto[32];
    swprintf(texto, 32, L"%04u-%02u-%02u %02u:%02u:%02u", agora.wYear, agora.wMonth, agora.wDay, agora.wHour,
             agora.wMinute, agora.wSecond);
    return texto;
}

}  // namespace os
