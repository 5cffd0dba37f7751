/*
 * Fills the engine form's two memos when its buttons are clicked: one with the package's version
 * file, the other with ProgCenso's list followed by the installed programs read again. The version
 * lookups read those memos as they stand, so they find nothing until the buttons have filled them.
 */
#include "install/FmInstalador.h"

#include "install/Versoes.h"
#include "install/VersoesRegras.h"
#include "progcenso/Censo.h"

TfmInstalador* fmInstalador = nullptr;

TfmInstalador::TfmInstalador() {
    SetCaption(L"Instalador Orvana 3");

    MeProgramas.SetBounds(376, 249, 334, 105);
    MEVersaoInstalador.SetBounds(376, 334, 334, 70);
    BtPegaVersaoInstalador.SetBounds(30, 349, 324, 25);
    BtPegaVersaoInstalador.SetCaption(L"Popula Versão Instalador");
    BtPegaVersaoInstalador.OnClick = [this] { BtPegaVersaoInstaladorClick(); };
    BtListagemProgramasInstalados.SetBounds(30, 376, 324, 25);
    BtListagemProgramasInstalados.SetCaption(L"Popula Listagem de Programas Instalados");
    BtListagemProgramasInstalados.OnClick = [this] { BtListagemProgramasInstaladosClick(); };
}

void TfmInstalador::BtPegaVersaoInstaladorClick() { MEVersaoInstalador.Lines().Assign(LeArquivoDeVersoes()); }

void TfmInstalador::BtListagemProgramasInstaladosClick() {
    // When ProgCenso gives no list, the memo keeps whatever it held before.
    if (auto lista = LeListaDoProgCenso()) MeProgramas.Lines().Assign(std::move(*lista));
    // Read again whatever ProgCenso did: it may be missing, too slow, or unable to write its list.
    if (auto nomes = LeProgramasInstalados()) {
        // The second reading is appended after ProgCenso's lines, not put in their place, so a
        // name both report appears twice.
        auto linhas = MeProgramas.Lines().Todas();
        linhas.insert(linhas.end(), nomes->begin(), nomes->end());
        MeProgramas.Lines().Assign(std::move(linhas));
    }
}

std::wstring TfmInstalador::PegaVersaoAtual(const std::wstring& sNomeComponente) const {
    return VersaoNoArquivoDeVersoes(MEVersaoInstalador.Lines().Todas(), sNomeComponente);
}

std::wstring TfmInstalador::PegaVersaoInstalada(const std::wstring& sNomeComponente) const {
    return VersaoNosProgramasInstalados(MeProgramas.Lines().Todas(), sNomeComponente);
}
