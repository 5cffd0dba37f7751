/*
 * Writes one line for whoever started the run, choosing the destination once on the first call and
 * keeping it for the rest of the process. A console gets the UTF-16 text through WriteConsoleW;
 * any other handle gets the line converted to ANSI bytes.
 */
#include "app/SaidaConsole.h"

#include <windows.h>

#include "os/ArquivoTexto.h"
#include "os/Excecoes.h"
#include "os/Handle.h"

namespace app {

namespace {

struct Saida {
    HANDLE handle = nullptr;
    bool console = false;      // a console takes UTF-16 as it is; a file or pipe gets the ANSI text
    os::HandleKernel propria;  // the console's output, opened after attaching
};

Saida AbreSaida() {
    Saida saida;
    HANDLE herdada = GetStdHandle(STD_OUTPUT_HANDLE);
    // An inherited handle of a known type (a file, a pipe or a console) is used before trying to
    // attach; GetConsoleMode succeeds only on a console handle.
    if (herdada && herdada != INVALID_HANDLE_VALUE && GetFileType(herdada) != FILE_TYPE_UNKNOWN) {
        saida.handle = herdada;
        DWORD modo = 0;
        saida.console = GetConsoleMode(herdada, &modo) != 0;
        return saida;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return saida;
    saida.propria.reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
    saida.handle = saida.propria.get();
    saida.console = saida.propria ? true : false;
    return saida;
}

}  // namespace

void EscreveNaSaida(const std::wstring& linha) {
    // Opened on the first call only; when nothing could be opened, every later line is dropped
    // without a word.
    static Saida saida = AbreSaida();
    if (!saida.handle || saida.handle == INVALID_HANDLE_VALUE) return;
    DWORD escritos = 0;
    if (saida.console) {
        const std::wstring texto = linha + L"\r\n";
        WriteConsoleW(saida.handle, texto.c_str(), static_cast<DWORD>(texto.size()), &escritos, nullptr);
        return;
    }
    try {
        // If building the bytes throws os::Exception, this line is skipped and the run goes on.
        const std::string bytes = os::ParaAnsi(os::AnsiComEscapes(linha)) + "\r\n";
        WriteFile(saida.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &escritos, nullptr);
    } catch (const os::Exception&) {
    }
}

}  // namespace app
