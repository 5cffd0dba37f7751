// Ends through EncerraAplicacao, as every run mode of the installer does. It writes "antes" into
// the file named by its first argument, then asks for the end; clean-up code that must not run
// (exit handlers, destructors of static objects) would append "limpeza".
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "install/Execucao.h"

namespace {

std::wstring arquivoRegistro;

void Anota(const char* texto) {
    std::ofstream arquivo(arquivoRegistro.c_str(), std::ios::binary | std::ios::app);
    arquivo << texto << "\n";
}

struct Estatico {
    ~Estatico() { Anota("limpeza"); }
} estatico;

}  // namespace

int main() {
    int argumentos = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argumentos);
    if (argumentos < 2) return 2;
    arquivoRegistro = argv[1];
    LocalFree(argv);
    std::atexit([] { Anota("limpeza"); });
    Anota("antes");
    install::EncerraAplicacao();
}
