// Stands in for the maker's signing tool (sComandoAssinatura): records its call
// (RegistroSubstituto.h) and "signs" the file its last argument names by answering as the tool
// does, leaving the file as it is. Beside it, a file "Assinador.falha" makes it fail as the tool
// does without a certificate (a line on its output, exit code 1) and "Assinador.demora" makes it
// run for a minute first. A file that does not exist fails too.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "tests/substitutos/RegistroSubstituto.h"

namespace {

bool Existe(const std::wstring& caminho) { return GetFileAttributesW(caminho.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

int main() {
    RegistraPedido(nullptr, GetCommandLineW());
    wchar_t caminho[MAX_PATH];
    std::wstring pasta(caminho, GetModuleFileNameW(nullptr, caminho, MAX_PATH));
    pasta.erase(pasta.find_last_of(L'\\') + 1);
    if (Existe(pasta + L"Assinador.demora")) Sleep(60000);
    int total = 0;
    LPWSTR* argumentos = CommandLineToArgvW(GetCommandLineW(), &total);
    const std::wstring arquivo = argumentos && total > 1 ? argumentos[total - 1] : L"";
    LocalFree(argumentos);
    if (Existe(pasta + L"Assinador.falha")) {
        std::printf("SignTool Error: No certificates were found that met all the given criteria.\n");
        return 1;
    }
    if (arquivo.empty() || !Existe(arquivo)) {
        std::printf("SignTool Error: File not found.\n");
        return 1;
    }
    std::printf("Done Adding Additional Store\nSuccessfully signed.\n");
    return 0;
}
