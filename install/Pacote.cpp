#include "install/Pacote.h"

#include "os/Arquivos.h"

std::wstring sPastaArquivos;

std::wstring PastaDoPacote() { return os::PastaDoPrograma() + L"Arquivos\\"; }
