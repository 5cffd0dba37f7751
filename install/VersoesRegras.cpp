#include "install/VersoesRegras.h"

#include "install/Texto.h"

// Spaces and control characters off both ends, as the version files written by hand need.
static std::wstring Apara(const std::wstring& texto) {
    size_t inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio] <= L' ') ++inicio;
    while (fim > inicio && texto[fim - 1] <= L' ') --fim;
    return texto.substr(inicio, fim - inicio);
}

static bool Contem(const std::wstring& linha, const std::wstring& trecho) {
    return linha.find(trecho) != std::wstring::npos;
}

std::wstring VersaoNoArquivoDeVersoes(const std::vector<std::wstring>& linhas, const std::wstring& sChave) {
    std::wstring sVersao;
    for (const auto& linha : linhas)
        if (Contem(linha, sChave)) sVersao = Apara(CampoDoTexto(linha, L':', 2));
    return sVersao;
}

std::wstring VersaoNosProgramasInstalados(const std::vector<std::wstring>& linhas, const std::wstring& sChave) {
    std::wstring sVersao = L"|";
    for (const auto& linha : linhas) {
        if (Contem(linha, L"spd" + sChave))
            sVersao = Apara(CampoDoTexto(linha, L' ', 2));
        else if (Contem(linha, L"TecnoSpeed TI " + sChave))
            sVersao = Apara(CampoDoTexto(linha, L' ', 4));
        else if (Contem(linha, sChave + L" "))
            sVersao = Apara(CampoDoTexto(linha, L' ', 2));
    }
    return sVersao;
}
