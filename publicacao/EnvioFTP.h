#pragma once
// The upload of the update files to the maker's FTP server, where the installed systems fetch them.
#include "base/Configuracoes.h"

namespace publicacao {

// Sends the update files of the release's FTP work folder (sPastaRelease + "FTP\"): its
// self-extracting archives (every "*.exe" but the archiver) and "DataVersao.txt", in name order
// with "DataVersao.txt" last, so that a client that sees the new date finds complete archives.
// One connection serves them all, to the folder sPastaFTP of the server sServidorFTP. Each file
// goes up under a temporary name, its size is checked, and only then does it take its own name.
// The archiver's companions are never sent; any other file of the folder is named in a warning at
// the end, not published. Each file is reported on the progress window's lower bar. A failure
// shows MostraErro and ends the upload with the silent abort; the files sent before it stay
// complete on the server.
void EnviarArquivosFTP(const base::Configuracoes& configuracoes);

}  // namespace publicacao
