// Times one upload of the update files of a release folder's FTP folder to an FTP server on
// 127.0.0.1, as the release runs it; bench-envio-ftp.sh starts the server, makes the files and
// times curl beside it. The password comes in ORVANA_SENHA_FTP, as the release reads it.
//
// Usage: bench_envio_ftp RELEASE_FOLDER PORT USER REMOTE_FOLDER   (prints the seconds)
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/Bancada.h"
#include "os/Excecoes.h"
#include "release/EnvioFTP.h"
#include "release/janelas/FmStatus.h"
#include "ui/Dialogos.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "uso: bench_envio_ftp PASTA_RELEASE PORTA USUARIO PASTA_REMOTA\n");
        return 2;
    }
    DialogosDeBancada dialogos;  // messages go to the standard error
    ui::TrocaDialogos troca(dialogos);
    release::janelas::TFmStatus status;
    base::Configuracoes configuracoes;
    configuracoes.sPastaRelease = argv[1];
    configuracoes.sServidorFTP = L"127.0.0.1";
    configuracoes.iPortaFTP = std::stoi(argv[2]);
    configuracoes.sUsuarioFTP = argv[3];
    configuracoes.sPastaFTP = argv[4];
    try {
        std::printf("%.3f\n", Mede([&] { release::EnviarArquivosFTP(configuracoes, status); }));
        return 0;
    } catch (const os::Exception&) {
        return 1;  // MostraErro has written the message
    }
}
