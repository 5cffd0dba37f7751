#pragma once
// The refresh of the installer package on the build workstation from the compile output: the
// programs and packages the maker compiles go into their places in the package folder "Arquivos"
// of the release folder, before installers and update files are made from it.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/Configuracoes.h"
#include "release/PainelRelease.h"
#include "os/Shell.h"

namespace release {

// The system's files, in the package folder Versao_Sistema. The letter case is what the package
// gets: the updater is "AtuOrv3.Exe", a spelling the copy's rule for the updater lets through.
extern const std::array<std::wstring_view, 28> ArquivosSistema;
// The tax-report programs, in the package folder Sped.
extern const std::array<std::wstring_view, 4> ProgramasSped;

// Refreshes the package sPastaRelease + "Arquivos\" from sPastaCompilado, group by group: the
// coupon programs, the system files, the customer-specific packages, the SMS programs, the backup
// program and the tax-report programs. Reports on the panel's lower bar. Stops through MostraErro (the silent abort) when a file of a group is missing
// from the compile output (checked before anything of the group is deleted), when an old package
// file cannot be deleted (mostraArquivo shows it in its folder first, some program holds it; not
// for the tax-report programs), when a copy the time-stamp rule asked for did not arrive whole, or
// when the coupon program cannot take its package name.
void AtualizaPastaInstalador(const base::Configuracoes& configuracoes, PainelRelease& painel,
                             const std::function<bool(const std::wstring&)>& mostraArquivo = os::MostraNaPasta);

}  // namespace release
