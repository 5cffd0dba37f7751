/*
 * Storage for the two run-wide strings; both start empty.
 */
#include "install/Pacote.h"

namespace install {

std::wstring sPastaArquivos;
std::wstring sDataHora;

}  // namespace install
