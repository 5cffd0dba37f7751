// Stands in for the command-line compiler dcc32.exe, as the compile batch starts it:
// "dcc32.exe -B -A <project>" in the project's folder, its output redirected. Each run records its
// call (RegistroSubstituto.h). The project file's first line decides what it does:
//   erro            prints "Unit1.pas(12) Error: ...", ends with 1
//   fatal           prints "Fatal: ...", ends with 1
//   erro-no-aviso   compiles, with a warning that holds "Error:", ends with 0
//   erro-minusculo  compiles, with a hint that holds "error:" in lower case, ends with 0
//   stderr          prints "Fatal: ..." on its error stream only, ends with 1
//   mudo            prints nothing, ends with 0
//   sai=N           compiles, ends with N
//   trava           prints a line and never ends
//   copia=PATH      compiles into a copy of the program at PATH (a working stand-in), ends with 0
//   anything else   compiles: prints its banner and writes the project's name with ".bpl" (a ".dpk")
//                   or ".exe" (a ".dpr"), ends with 0
// As the real compiler, it reads the project's options file "<project>.cfg" beside the project: its
// line -E<folder> (programs) or -LE<folder> (packages), the folder quoted or not, says where the
// output goes; without one, into the working folder.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/substitutos/RegistroSubstituto.h"

namespace {

std::string PrimeiraLinha(const std::wstring& arquivo) {
    std::ifstream entrada(arquivo.c_str(), std::ios::binary);
    std::string linha;
    std::getline(entrada, linha);
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == ' ')) linha.pop_back();
    return linha;
}

std::wstring SemAspas(std::string valor) {
    if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') valor = valor.substr(1, valor.size() - 2);
    return std::wstring(valor.begin(), valor.end());
}

// The output folder the options file gives for this kind of project, ending with a backslash, or
// empty for the working folder.
std::wstring PastaDeSaida(const std::wstring& projeto, bool pacote) {
    std::ifstream opcoes((projeto.substr(0, projeto.find_last_of(L'.')) + L".cfg").c_str(), std::ios::binary);
    const std::string chave = pacote ? "-LE" : "-E";
    for (std::string linha; std::getline(opcoes, linha);) {
        while (!linha.empty() && (linha.back() == '\r' || linha.back() == ' ')) linha.pop_back();
        if (linha.rfind(chave, 0) == 0) {
            std::wstring pasta = SemAspas(linha.substr(chave.size()));
            return pasta.empty() || pasta.back() == L'\\' ? pasta : pasta + L'\\';
        }
    }
    return {};
}

int Compila(const std::wstring& projeto, int codigo, const std::string& modelo = {}) {
    std::printf("Orvana Pascal compiler (substituto)\r\n%ls(1)\r\n1 lines, 0.01 seconds.\r\n", projeto.c_str());
    size_t barra = projeto.find_last_of(L"\\/");
    std::wstring nome = projeto.substr(barra == std::wstring::npos ? 0 : barra + 1);
    size_t ponto = nome.find_last_of(L'.');
    std::wstring extensao = ponto == std::wstring::npos ? L"" : nome.substr(ponto);
    const bool pacote = CompareStringOrdinal(extensao.c_str(), -1, L".dpk", -1, TRUE) == CSTR_EQUAL;
    const std::wstring saida = PastaDeSaida(projeto, pacote) + nome.substr(0, ponto) + (pacote ? L".bpl" : L".exe");
    if (!modelo.empty()) {
        if (!CopyFileW(SemAspas(modelo).c_str(), saida.c_str(), FALSE)) {
            std::printf("Fatal: Could not create output file\r\n");
            return 1;
        }
        return codigo;
    }
    std::ofstream(saida.c_str(), std::ios::binary) << "compilado\r\n";
    return codigo;
}

}  // namespace

int main() {
    RegistraPedido(nullptr, GetCommandLineW());
    int argumentos = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argumentos);
    if (argumentos < 2) return 2;
    const std::wstring projeto = argv[argumentos - 1];
    const std::string modo = PrimeiraLinha(projeto);
    if (modo == "erro") {
        std::printf("Unit1.pas(12) Error: Undeclared identifier: 'Cliente'\r\n");
        return 1;
    }
    if (modo == "fatal") {
        std::printf("Fatal: File not found: 'Unit2.dcu'\r\n");
        return 1;
    }
    if (modo == "erro-no-aviso") {
        std::printf("Unit1.pas(3) Warning: Text 'Error:' in a string constant\r\n");
        return Compila(projeto, 0);
    }
    if (modo == "erro-minusculo") {
        std::printf("Unit1.pas(3) Hint: error: value never used\r\n");
        return Compila(projeto, 0);
    }
    if (modo == "stderr") {
        std::fprintf(stderr, "Fatal: Could not create output file\r\n");
        return 1;
    }
    if (modo == "mudo") return 0;
    if (modo.rfind("sai=", 0) == 0) return Compila(projeto, std::stoi(modo.substr(4)));
    if (modo.rfind("copia=", 0) == 0) return Compila(projeto, 0, modo.substr(6));
    if (modo == "trava") {
        std::printf("Compilando...\r\n");
        std::fflush(stdout);
        Sleep(INFINITE);
    }
    return Compila(projeto, 0);
}
