// Builds the folder a self-extracting installer would unpack, with a package that holds every part
// (the database server as its ready tree), for the demonstration. Usage: MontaInstalador.exe FOLDER
#include <windows.h>

#include <cstdio>
#include <exception>

#include "tests/e2e/Pacote.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fputs("uso: MontaInstalador PASTA\n", stderr);
        return 2;
    }
    try {
        CreateDirectoryW(argv[1], nullptr);
        MontaInstalador(argv[1], Pacote{});
    } catch (const std::exception& erro) {
        fprintf(stderr, "Falha ao montar o pacote: %s\n", erro.what());
        return 1;
    }
    return 0;
}
