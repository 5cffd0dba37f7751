#include "install/Pacote.h"

std::wstring sPastaArquivos;
std::wstring sDataHora;
