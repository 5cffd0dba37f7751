/*
 * Text helpers that need no Windows: picking one field from separated text, trimming blanks and
 * control characters from both ends, and listing many items in a message with a cap on how many
 * are named.
 */
#include "base/Texto.h"

namespace base {

// With ("a;b;c", ';', 5) the loop finds the separators at 1 and 3, so inicio becomes 4, then
// breaks when no separator is left; the last field "c" is returned. A missing final separator
// makes the length npos - inicio, which substr cuts at the end.
std::wstring CampoDoTexto(const std::wstring& sTexto, wchar_t cSeparador, int iCampo) {
    size_t inicio = 0;
    for (int i = 1; i < iCampo; ++i) {
        size_t separador = sTexto.find(cSeparador, inicio);
        if (separador == std::wstring::npos) break;
        inicio = separador + 1;
    }
    return sTexto.substr(inicio, sTexto.find(cSeparador, inicio) - inicio);
}

std::wstring Apara(const std::wstring& sTexto) {
    size_t inicio = 0, fim = sTexto.size();
    while (inicio < fim && sTexto[inicio] <= L' ') ++inicio;
    while (fim > inicio && sTexto[fim - 1] <= L' ') --fim;
    return sTexto.substr(inicio, fim - inicio);
}

bool EmBranco(const std::wstring& sTexto) { return Apara(sTexto).empty(); }

std::wstring ListaResumida(const std::vector<std::wstring>& itens, size_t iLimite) {
    std::wstring texto;
    // Five items with limit 3 give "\ra\rb\rc\r... e mais 2.". A limit of 0 gives only the tail.
    for (size_t i = 0; i < itens.size() && i < iLimite; ++i) texto += L"\r" + itens[i];
    if (itens.size() > iLimite) texto += L"\r... e mais " + std::to_wstring(itens.size() - iLimite) + L".";
    return texto;
}

}  // namespace base
