#pragma once
// The icon (.ico) and picture (.bmp) files given to the archiver, taken apart into the resources
// Windows keeps in a program: one RT_ICON per image plus the RT_GROUP_ICON directory that names
// them, and the RT_BITMAP that is the picture without its file header.
#include <cstdint>
#include <string>
#include <vector>

namespace empacotador {

struct Icone {
    std::string grupo;                 // the RT_GROUP_ICON resource
    std::vector<std::string> imagens;  // RT_ICON resources, numbered from primeiroId on
};

// Throws os::Exception when the bytes are no icon file or an image lies outside them.
Icone InterpretaIcone(const std::string& arquivo, uint16_t primeiroId);

// Throws os::Exception when the bytes are no BMP file.
std::string BitmapSemCabecalho(const std::string& arquivo);

}  // namespace empacotador
