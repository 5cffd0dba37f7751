// Stands in for an outside program that the installer starts and awaits. Anywhere in its command
// line, "dorme=N" makes it wait N ms and "sai=M" makes it end with exit code M. When the
// environment names a file in ORVANA_REGISTRO it first writes there, in UTF-8, its process id,
// its working folder and its command line, one per line.
#include <windows.h>

#include <fstream>
#include <string>

#include "os/Utf8.h"

namespace {

unsigned long Valor(const std::wstring& linha, const std::wstring& chave) {
    size_t posicao = linha.find(chave);
    return posicao == std::wstring::npos ? 0 : std::stoul(linha.substr(posicao + chave.size()));
}

std::wstring Ambiente(const wchar_t* nome) {
    wchar_t valor[MAX_PATH];
    DWORD tamanho = GetEnvironmentVariableW(nome, valor, MAX_PATH);
    return tamanho && tamanho < MAX_PATH ? std::wstring(valor, tamanho) : std::wstring();
}

}  // namespace

int main() {
    const std::wstring linha = GetCommandLineW();
    const std::wstring registro = Ambiente(L"ORVANA_REGISTRO");
    if (!registro.empty()) {
        wchar_t pasta[MAX_PATH];
        DWORD tamanho = GetCurrentDirectoryW(MAX_PATH, pasta);
        std::ofstream arquivo(registro.c_str(), std::ios::binary | std::ios::trunc);
        arquivo << GetCurrentProcessId() << "\n"
                << os::ParaUtf8(std::wstring(pasta, tamanho)) << "\n"
                << os::ParaUtf8(linha) << "\n";
    }
    Sleep(Valor(linha, L"dorme="));
    return static_cast<int>(Valor(linha, L"sai="));
}
