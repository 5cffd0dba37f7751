// Stands in for the programs an installation package carries and the installer starts: the ERP's
// Versao_Sistema\Sistema.exe, each fiscal module's <Pasta>\setup_<Pasta>_dependencies.exe and the
// database server's Firebird_exe\Firebird.exe. Copy it into a package under those names. Each run
// records its path, working folder and command line as RegistroSubstituto.h describes, and ends
// with exit code 0.
#include <windows.h>

#include "tests/substitutos/RegistroSubstituto.h"

int main() {
    RegistraPedido(nullptr, GetCommandLineW());
    return 0;
}
