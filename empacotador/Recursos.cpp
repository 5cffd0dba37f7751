#include "empacotador/Recursos.h"

#include "os/Excecoes.h"

namespace empacotador {

namespace {

uint32_t Le(const std::string& s, size_t p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes; i-- > 0;) v = v << 8 | static_cast<unsigned char>(s[p + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

Icone InterpretaIcone(const std::string& arquivo, uint16_t primeiroId) {
    // ICONDIR: reserved 0, type 1, count; then 16-byte entries whose last field is the image's
    // offset in the file. The group resource has 14-byte entries whose last field is the id.
    if (arquivo.size() < 6 || Le(arquivo, 0, 2) != 0 || Le(arquivo, 2, 2) != 1 || Le(arquivo, 4, 2) == 0)
        throw os::Exception(L"O arquivo de ícone não é um .ico válido.");
    size_t quantos = Le(arquivo, 4, 2);
    if (arquivo.size() < 6 + 16 * quantos) throw os::Exception(L"O arquivo de ícone está incompleto.");
    Icone icone;
    icone.grupo = arquivo.substr(0, 6);
    for (size_t i = 0; i < quantos; ++i) {
        size_t p = 6 + 16 * i;
        size_t tamanho = Le(arquivo, p + 8, 4), posicao = Le(arquivo, p + 12, 4);
        if (tamanho == 0 || posicao > arquivo.size() || tamanho > arquivo.size() - posicao)
            throw os::Exception(L"O arquivo de ícone está incompleto.");
        icone.imagens.push_back(arquivo.substr(posicao, tamanho));
        auto id = static_cast<uint16_t>(primeiroId + i);
        icone.grupo += arquivo.substr(p, 12);
        icone.grupo += static_cast<char>(id & 0xFF);
        icone.grupo += static_cast<char>(id >> 8);
    }
    return icone;
}

std::string BitmapSemCabecalho(const std::string& arquivo) {
    // BITMAPFILEHEADER (14 bytes, "BM") and at least a BITMAPINFOHEADER.
    if (arquivo.size() < 14 + 40 || arquivo.compare(0, 2, "BM") != 0 || Le(arquivo, 14, 4) < 40)
        throw os::Exception(L"A imagem não é um bitmap (.bmp) válido.");
    return arquivo.substr(14);
}

}  // namespace empacotador
