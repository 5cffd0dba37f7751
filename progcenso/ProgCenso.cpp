// ProgCenso: writes the display names of the programs registered for uninstallation into Lista.txt
// in its current folder and ends. It has no window and shows nothing: whatever fails, it ends with
// exit code 0, and the installer that started it simply finds no list.
#include <windows.h>

#include "os/ArquivoTexto.h"
#include "os/BuscaDlls.h"
#include "progcenso/Censo.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    os::RestringeBuscaDeDllsAoSistema();
    // No "insert a disk" box either, when the current folder is on a drive without media.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    try {
        if (auto nomes = progcenso::LeProgramasInstalados()) {
            // A name the list's code page cannot hold matches no module key: it stays out, the
            // others are written.
            std::erase_if(*nomes, [](const std::wstring& nome) { return !os::CabeEmAnsi(nome); });
            os::GravaLinhas(progcenso::ARQUIVO_LISTA, *nomes);
        }
    } catch (...) {
        // A read-only folder, a key that vanished while it was listed: no list is the whole answer.
    }
    return 0;
}
