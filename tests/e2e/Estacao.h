#pragma once
// A build workstation laid out for a whole release, at the places the settings give by default:
// the source tree of every project the release compiles (each with its options file, so the
// compiler's stand-in writes into C:\Compilado\ as the real compiler does), the compiler at its
// place, the compile output an earlier release left, the release folder with the package of
// tests/e2e/Pacote.h, the loose programs, the SFX and FTP folders with our archiver, the empty
// databases of three products, and _ConfigVersoes.ini made through the configuration tab's own
// save. The drive X: and the build share \\<sServidorCompilacao>\compilado must exist already.
#include <string>

#include "base/Configuracoes.h"

struct Estacao {
    // Where Instalador_Orvana.exe runs for the release; its Instalador_Orvana.ini goes there.
    std::wstring pastaFerramenta;
    // The installers, one row of the configuration table each (products taken in turn).
    int instaladores = 3;
    // Size of each file of the compile output (the system's packages and programs) and of each
    // empty database.
    size_t bytesPorArquivo = 4096;
    // A folder of the workstation where every installer is copied too (the table's second copy).
    std::wstring pastaDistribuicao = L"C:\\Distribuicao\\";
    // The FTP account (its password is a secret: never in the settings file).
    std::wstring servidorFTP = L"127.0.0.1";
    int portaFTP = 21;
    std::wstring usuarioFTP;
};

// The product (Produto) and the name (Descricao) of the row's installer, rows from 0: the workstation
// has the empty databases of three products, which the rows take in turn.
std::wstring ProdutoInstalador(int linha);
std::wstring NomeInstalador(int linha);

// Lays the workstation out from nothing (the folders it fills are emptied first) and returns the
// settings Instalador_Orvana.ini gives the release. The stand-ins and our programs are taken from
// this program's folder. Throws os::Exception or std::exception on failure.
base::Configuracoes MontaEstacao(const Estacao& estacao);
// Empties what MontaEstacao filled at the workstation's fixed places (the source tree, the compile
// output, the build share's installers), for whatever runs after it in the same prefix.
void DesmontaEstacao(const base::Configuracoes& configuracoes);
