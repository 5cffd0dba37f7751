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
#include "os/Utf8.h"
#include "tests/condutor/Roteiro.h"

namespace {

// UTF-8 straight to the stream: the C runtime's wide output garbles accents under Wine.
void Escreve(FILE* saida, const std::wstring& texto) {
    std::string bytes = os::ParaUtf8(texto + L"\n");
    fwrite(bytes.data(), 1, bytes.size(), saida);
    fflush(saida);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        Escreve(stderr, L"uso: CondutorUI PROGRAMA PASTA_DAS_TELAS [PASTA_DO_SISTEMA]");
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
        Escreve(stderr, L"Não foi possível iniciar " + programa);
        return 1;
    }
    std::optional<DWORD> codigo;
    try {
        condutor::Condutor condutor(condutor::ProcessoDaJanela(condutor::kTituloAssistente, 120000), 60000);
        condutor::Percurso percurso = condutor::ConduzInstalacao(condutor, escolhas);
        Escreve(stdout, L"Páginas percorridas:");
        for (const auto& pagina : percurso.paginas) Escreve(stdout, L"  " + pagina);
        Escreve(stdout, L"Resumo:\n" + percurso.resumo);
        for (const auto& caixa : percurso.caixas) Escreve(stdout, L"Mensagem respondida: " + caixa.texto);
        codigo = condutor.CodigoSaida(10000);
    } catch (const os::Exception& erro) {
        Escreve(stderr, L"Falha ao conduzir o assistente: " + erro.Mensagem());
        processo->Termina(1);
        return 1;
    }
    if (!codigo) {
        Escreve(stderr, L"O assistente não terminou sozinho.");
        processo->Termina(1);
        return 1;
    }
    return static_cast<int>(*codigo);
}
