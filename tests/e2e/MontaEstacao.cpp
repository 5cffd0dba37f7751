// Lays out the build workstation of the release demonstration (tests/e2e/Estacao.h) in this Wine
// prefix, whose drive X: and build share the calling script has made.
// Usage: MontaEstacao.exe TOOL_FOLDER INSTALLERS BYTES_PER_FILE FTP_PORT FTP_USER
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "tests/e2e/Estacao.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) {
        fputs("uso: MontaEstacao PASTA_DA_FERRAMENTA INSTALADORES BYTES_POR_ARQUIVO PORTA_FTP USUARIO_FTP\n", stderr);
        return 2;
    }
    try {
        Estacao estacao;
        estacao.pastaFerramenta = argv[1];
        estacao.instaladores = std::stoi(argv[2]);
        estacao.bytesPorArquivo = std::stoul(argv[3]);
        estacao.portaFTP = std::stoi(argv[4]);
        estacao.usuarioFTP = argv[5];
        MontaEstacao(estacao);
    } catch (const os::Exception& erro) {
        fprintf(stderr, "Falha ao montar a estação: %s\n", os::ParaUtf8(erro.Mensagem()).c_str());
        return 1;
    } catch (const std::exception& erro) {
        fprintf(stderr, "Falha ao montar a estação: %s\n", erro.what());
        return 1;
    }
    return 0;
}
