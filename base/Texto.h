#pragma once
// Text helpers.
#include <string>
#include <type_traits>
#include <vector>

namespace base {

// Field iCampo (from 1) of sTexto split at cSeparador; beyond the last field, the last one again.
// The separator search is case-sensitive. A number below 1 counts as 1. Does not touch Windows.
std::wstring CampoDoTexto(const std::wstring& sTexto, wchar_t cSeparador, int iCampo);

// The first `iLimite` items, each on a line of its own (after a CR), then "... e mais N." for the
// rest: how a message names many files.
std::wstring ListaResumida(const std::vector<std::wstring>& itens, size_t iLimite);

// The text without the blanks and control characters at either end.
std::wstring Apara(const std::wstring& sTexto);
// True when the text holds nothing but blanks and control characters (what Apara removes).
bool EmBranco(const std::wstring& sTexto);

// The second argument when the condition holds, else the third. Two literals of different lengths
// give a pointer to one of them; a literal and a std::wstring give a std::wstring.
template <typename T, typename U>
std::common_type_t<const T&, const U&> SeEntao(bool bCondicao, const T& valorVerdadeiro, const U& valorFalso) {
    if (bCondicao) return valorVerdadeiro;
    return valorFalso;
}

}  // namespace base
