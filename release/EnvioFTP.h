#pragma once
// The upload of the update files to the maker's FTP server, where the installed systems fetch them.
#include "base/Configuracoes.h"
#include "release/PainelRelease.h"

namespace release {

// Sends the update files of the release's FTP work folder (sPastaRelease + "FTP\"): its
// self-extracting archives (every "*.exe" but the archiver), the manifest of the set
// ("Manifesto.txt") and "DataVersao.txt", the archives in name order, then the manifest, then
// "DataVersao.txt", so that a client that sees the new date finds complete archives and their list.
// One connection serves them all, to the folder sPastaFTP of the server sServidorFTP. Each file
// goes up under a temporary name, its size is checked, and only then does it take its own name
// (where the server refuses because that name is taken, the published file is set aside by a rename
// and put back if the new one cannot take its place). The archiver's companions are never sent; any
// other file of the folder is named in a warning at the end, not published. The progress window's
// lower bar counts every file of the folder and moves for each file sent; a folder without update
// files sends nothing, says so there, and the release goes on. A failure removes the temporary file,
// shows MostraErro and ends the upload with the silent abort; the files sent before it stay complete
// on the server, and the published file of the one that failed is left as it was.
void EnviarArquivosFTP(const base::Configuracoes& configuracoes, PainelRelease& painel);

}  // namespace release
