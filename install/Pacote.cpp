#include "install/Pacote.h"

#include "os/Arquivos.h"

std::wstring sPastaArquivos;
std::wstring sDataHora;

std::wstring PastaDoPacote() { return os::PastaDoPrograma() + L"Arquivos\\"; }
