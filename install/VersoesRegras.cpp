/*
 * Both lookups walk every line and keep the field from the last line that holds the key, trimmed
 * with base::Apara, so a later matching line overrides an earlier one.
 */
#include "install/VersoesRegras.h"

#include "base/Texto.h"

namespace install {

// Spaces and control characters off both ends, as the version files written by hand need.
static bool Contem(const std::wstring& linha, const std::wstring& trecho) {
    return linha.find(trecho) != std::wstring::npos;
}

std::wstring VersaoNoArquivoDeVersoes(const std::vector<std::wstring>& linhas, const std::wstring& sChave) {
    std::wstring sVersao;
    for (const auto& linha : linhas)
        if (Contem(linha, sChave)) sVersao = base::Apara(base::CampoDoTexto(linha, L':', 2));
    return sVersao;
}

std::wstring VersaoNosProgramasInstalados(const std::vector<std::wstring>& linhas, const std::wstring& sChave) {
    std::wstring sVersao = L"|";
    for (const auto& linha : linhas) {
        // Order matters within one line: a name with the three-word prefix also holds key plus a
        // space, and that last test would then take field 2, a word of the prefix, instead of
        // field 4. Example: "spdNFe 4.2" gives "4.2".
        if (Contem(linha, L"spd" + sChave))
            sVersao = base::Apara(base::CampoDoTexto(linha, L' ', 2));
        else if (Contem(linha, L"TecnoSpeed TI " + sChave))
            sVersao = base::Apara(base::CampoDoTexto(linha, L' ', 4));
        else if (Contem(linha, sChave + L" "))
            sVersao = base::Apara(base::CampoDoTexto(linha, L' ', 2));
    }
    return sVersao;
}

}  // namespace install
