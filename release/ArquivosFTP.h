#pragma once
// The update files for the maker's FTP server, made in the release's FTP folder: one
// self-extracting archive per package folder, "Default.exe" with the installer program and its
// companions, and "DataVersao.txt" with the date of the release.
#include "base/Configuracoes.h"
#include "release/PainelRelease.h"

namespace release {

// Checks the package folder, its version file and the folder names first; then makes one archive
// per immediate sub-folder of "Arquivos" (sorted by name; "BaseVazia", "Firebird" and
// "Firebird_exe", with that case, get none), refreshes the release folder's "Versao.txt" from
// "Arquivos\Versão.txt", makes "Default.exe", writes the manifest of those archives
// ("Manifesto.txt", install/ManifestoPacote.h) and, last, "DataVersao.txt", so a date is
// only ever new when every archive is. Failures end it through MostraErro (a missing package folder
// or version file with the system's error).
void CriarArquivosFTP(const base::Configuracoes& configuracoes, PainelRelease& painel);

}  // namespace release
