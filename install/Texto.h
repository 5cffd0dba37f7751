#pragma once
// Text helpers that do not touch Windows.
#include <string>

// Field number iCampo (from 1) of sTexto split at cSeparador; beyond the last field, the last one.
std::wstring PegaCampo(const std::wstring& sTexto, wchar_t cSeparador, int iCampo);

template <typename T>
T SeEntao(bool bCondicao, const T& valorVerdadeiro, const T& valorFalso) {
    return bCondicao ? valorVerdadeiro : valorFalso;
}
