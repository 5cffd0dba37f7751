#pragma once
// The eight fiscal modules the package may carry: what the wizard's pages say about each and what
// their controls are called, the keys the engine, the version files and the unattended options know
// it by, and the orders in which the opening reads them.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace install {

struct ModuloFiscal {
    const wchar_t* sCab;            // its name in the summary and the engine's status texts
    const wchar_t* pasta;           // its folder in the package and in the system folder
    const wchar_t* chaveAtual;      // key in the package's version file
    const wchar_t* chaveInstalada;  // key among the installed programs
    const wchar_t* chaveOpcao;      // key in the unattended installation's -Modulos= and -ApenasDependencias=
    const wchar_t* caption;         // the page's caption, title and subtitle
    const wchar_t* titulo;
    const wchar_t* subtitulo;
    const wchar_t* nomeNaCaixa;      // its name in the "install" check box
    const wchar_t* espacosNoRotulo;  // aligns the version label's "Versão Atual:" with the others
    // Its page asks about Cancel itself; the others leave the question to the wizard-wide handler.
    bool cancelarNaPagina;
    // The names of its page and of the page's install box, dependencies-only box and version label:
    // how support and the tests call them.
    const wchar_t* nomePagina;
    const wchar_t* nomeInstalar;
    const wchar_t* nomeApenasDependencias;
    const wchar_t* nomeVersao;
};

// In the order of the wizard's pages and of the run: NF-e, GNRE, NFC-e, CFe Sat, NFS-e, CT-e, MDF-e,
// SPED ReInf.
extern const std::array<ModuloFiscal, 8> kModulosFiscais;
// Positions in kModulosFiscais in the order the package is probed for their setup programs, and in
// the order their version labels are filled.
extern const std::array<std::size_t, 8> kOrdemDaSonda;
extern const std::array<std::size_t, 8> kOrdemDosRotulos;

// The dependency installer of the module whose folder is given, inside that folder of the package.
std::wstring InstaladorDeDependencias(std::wstring_view pasta);

}  // namespace install
