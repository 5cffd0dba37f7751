// Stands in for the ERP's Sistema.exe in its automated package test, started from a customer's
// compile folder with "-TesteBPLEspecificaAutomatizado". Each run records its call
// (RegistroSubstituto.h). The first line of "Comportamento.txt" beside it decides what it writes
// into Testebpl.txt beside it (never in its working folder):
//   hoje              today's date, dd/mm/yyyy with the system's date separator (also without the file)
//   outro-separador   the same with another separator
//   espaco            the same with a blank in front
//   ontem             yesterday's date
//   vazio             an empty file
//   nada              no file
//   trava             no file, and it never ends
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/substitutos/RegistroSubstituto.h"

namespace {

std::string Data(const SYSTEMTIME& dia, const std::string& separador) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02d%s%02d%s%04d", dia.wDay, separador.c_str(), dia.wMonth, separador.c_str(),
                  dia.wYear);
    return texto;
}

SYSTEMTIME Ontem() {
    SYSTEMTIME agora;
    GetLocalTime(&agora);
    FILETIME hora;
    SystemTimeToFileTime(&agora, &hora);
    ULARGE_INTEGER valor{{hora.dwLowDateTime, hora.dwHighDateTime}};
    valor.QuadPart -= 24ULL * 3600 * 10000000;
    hora = {valor.LowPart, valor.HighPart};
    SYSTEMTIME ontem;
    FileTimeToSystemTime(&hora, &ontem);
    return ontem;
}

}  // namespace

int main() {
    RegistraPedido(nullptr, GetCommandLineW());
    wchar_t caminho[MAX_PATH];
    std::wstring pasta(caminho, GetModuleFileNameW(nullptr, caminho, MAX_PATH));
    pasta.erase(pasta.find_last_of(L'\\') + 1);

    std::string modo;
    std::getline(std::ifstream((pasta + L"Comportamento.txt").c_str()), modo);
    while (!modo.empty() && (modo.back() == '\r' || modo.back() == ' ')) modo.pop_back();
    if (modo == "trava") Sleep(INFINITE);
    if (modo == "nada") return 0;

    char separador[8] = "/";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, separador, sizeof separador);
    SYSTEMTIME hoje;
    GetLocalTime(&hoje);
    std::string linha = Data(hoje, separador);
    if (modo == "outro-separador") linha = Data(hoje, std::string(separador) == "-" ? "." : "-");
    if (modo == "espaco") linha = " " + linha;
    if (modo == "ontem") linha = Data(Ontem(), separador);
    if (modo == "vazio") linha.clear();
    std::ofstream resultado((pasta + L"Testebpl.txt").c_str(), std::ios::binary);
    if (!linha.empty()) resultado << linha << "\r\n";
    return 0;
}
