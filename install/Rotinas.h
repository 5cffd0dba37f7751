#pragma once
// Small routines of the engine and the release: folders with all their levels, shortcuts, fields of
// a text, and the fixed pauses of the copy routines.
#include <functional>
#include <string>

namespace install {

void CriaDiretorio(const std::wstring& sPasta);
void CriaAtalho(const std::wstring& sNome, const std::wstring& sAlvo, int iPastaEspecial, bool bApagar);
// Field iCampo (from 1) of sTexto split at cSeparador, as base::CampoDoTexto (base/Texto.h) gives it; a
// field number below 1 is a programming slip that is shown in a plain message box ("A primeira
// coluna deve ser de numero 1") before field 1 is returned. Code that must build without Windows
// calls CampoDoTexto.
std::wstring PegaCampo(const std::wstring& sTexto, wchar_t cSeparador, int iCampo);

// The fixed pauses of the copy routines (before and during the fallback copy, between the passes of
// a repeated folder copy). Production sleeps; tests and benchmarks put another function in place
// for as long as the object lives.
void Pausa(unsigned iMilissegundos);
class TrocaPausa {
public:
    explicit TrocaPausa(std::function<void(unsigned)> pausa);
    ~TrocaPausa();
    TrocaPausa(const TrocaPausa&) = delete;
    TrocaPausa& operator=(const TrocaPausa&) = delete;

private:
    std::function<void(unsigned)> anterior_;
};

}  // namespace install
