// Makes a first installation through the wizard's own windows, as a person would, keeping a
// picture of every page. Starts the program in its folder (the wizard, or a self-extracting
// installer that starts it), drives the wizard to the end and returns the wizard's exit code (1 when
// the drive fails: the program is then ended).
// Usage: CondutorUI.exe PROGRAM SCREENSHOT_FOLDER [SYSTEM_FOLDER]
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Processo.h"
#include "tests/condutor/Roteiro.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        condutor::Escreve(stderr, L"uso: CondutorUI PROGRAMA PASTA_DAS_TELAS [PASTA_DO_SISTEMA]");
        return 2;
    }
    const std::wstring programa = argv[1];
    condutor::Escolhas escolhas;
    escolhas.tipo = condutor::kPrimeiraInstalacao;
    escolhas.pastaTelas = argv[2];
    if (argc > 3) escolhas.pastaSistema = argv[3];
    escolhas.abrirSistema = true;

    // As a self-extracting installer starts it: in its own folder.
    auto processo = os::Processo::Inicia(L"\"" + programa + L"\"", SW_SHOWNORMAL, os::ExtraiPasta(programa));
    if (!processo) {
        condutor::Escreve(stderr, L"Não foi possível iniciar " + programa);
        return 1;
    }
    std::optional<DWORD> codigo;
    try {
        condutor::Condutor condutor(condutor::ProcessoDaJanela(condutor::kTituloAssistente, 120000), 60000);
        condutor::Percurso percurso = condutor::ConduzInstalacao(condutor, escolhas);
        condutor::Escreve(stdout, L"Páginas percorridas:");
        for (const auto& pagina : percurso.paginas) condutor::Escreve(stdout, L"  " + pagina);
        condutor::Escreve(stdout, L"Resumo:\n" + percurso.resumo);
        for (const auto& caixa : percurso.caixas) condutor::Escreve(stdout, L"Mensagem respondida: " + caixa.texto);
        codigo = condutor.CodigoSaida(10000);
    } catch (const os::Exception& erro) {
        condutor::Escreve(stderr, L"Falha ao conduzir o assistente: " + erro.Mensagem());
        processo->Termina(1);
        return 1;
    }
    if (!codigo) {
        condutor::Escreve(stderr, L"O assistente não terminou sozinho.");
        processo->Termina(1);
        return 1;
    }
    return static_cast<int>(*codigo);
}
