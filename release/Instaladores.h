#pragma once
// The self-extracting installers of the release: one per section of _ConfigVersoes.ini, each
// carrying the installer package without the folders its section removes, the empty databases of
// its product and the installer program, copied to the places the section names.
#include "base/Configuracoes.h"
#include "release/PainelRelease.h"

namespace release {

// Reads the configuration file and checks every section, product and the build share before it
// builds anything; then, section by section, rebuilds "Arquivos\BaseVazia" for the product,
// writes the package's manifest "Arquivos\Manifesto.txt" last (install/ManifestoPacote.h), runs
// the archiver and puts the installer in every destination (the last section's also under its
// product on the build share). Ends with "Instaladores criados com sucesso."; failures end it
// through MostraErro (an unreadable configuration file with the system's error).
void CriarInstaladores(const base::Configuracoes& configuracoes, PainelRelease& painel);

}  // namespace release
