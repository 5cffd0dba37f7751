// Stands in for the maker's compile tool Compilador.exe of the release folder, started with
// "-Silent". Each run records its call (RegistroSubstituto.h). When a file "Compilador.falha" lies
// beside it, the compile "fails": it writes Compilador.log beside itself; otherwise it writes nothing.
#include <windows.h>

#include <fstream>
#include <string>

#include "tests/substitutos/RegistroSubstituto.h"

int main() {
    RegistraPedido(nullptr, GetCommandLineW());
    wchar_t caminho[MAX_PATH];
    std::wstring pasta(caminho, GetModuleFileNameW(nullptr, caminho, MAX_PATH));
    pasta.erase(pasta.find_last_of(L'\\') + 1);
    if (GetFileAttributesW((pasta + L"Compilador.falha").c_str()) != INVALID_FILE_ATTRIBUTES)
        std::ofstream((pasta + L"Compilador.log").c_str(), std::ios::binary) << "Falha ao compilar Orv3Main.dpk\r\n";
    return 0;
}
