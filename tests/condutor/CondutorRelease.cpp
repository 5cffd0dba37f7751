// Runs the build workstation's release as the maker does: starts "PROGRAM -CriarIntaladores" in its
// folder, checks every option in the options window, follows the progress window (a picture of it at
// each step) and answers its messages. Prints the steps and the messages; returns the program's exit
// code (1 when the drive fails: the program is then ended).
// Usage: CondutorRelease.exe PROGRAM SCREENSHOT_FOLDER
#include <windows.h>

#include <cstdio>
#include <string>

#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Processo.h"
#include "tests/condutor/RoteiroRelease.h"

namespace {

constexpr DWORD kLimiteReleaseMs = 20 * 60 * 1000;

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        condutor::Escreve(stderr, L"uso: CondutorRelease PROGRAMA PASTA_DAS_TELAS");
        return 2;
    }
    const std::wstring programa = argv[1];
    auto processo =
        os::Processo::Inicia(L"\"" + programa + L"\" -CriarIntaladores", SW_SHOWNORMAL, os::ExtraiPasta(programa));
    if (!processo) {
        condutor::Escreve(stderr, L"Não foi possível iniciar " + programa);
        return 1;
    }
    try {
        const condutor::PercursoRelease percurso =
            condutor::ConduzRelease(processo->Pid(), condutor::kTodasAsOpcoes, argv[2], kLimiteReleaseMs);
        condutor::Escreve(stdout, L"Passos mostrados pela janela de progresso:");
        for (const auto& passo : percurso.passos) condutor::Escreve(stdout, L"  " + passo);
        for (const auto& caixa : percurso.caixas) condutor::Escreve(stdout, L"Mensagem respondida: " + caixa.texto);
    } catch (const os::Exception& erro) {
        condutor::Escreve(stderr, L"Falha ao conduzir a release: " + erro.Mensagem());
        processo->Termina(1);
        return 1;
    }
    processo->Espera(INFINITE);
    return static_cast<int>(processo->CodigoSaida());
}
