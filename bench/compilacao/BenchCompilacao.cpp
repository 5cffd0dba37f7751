// Times the compilation of the release's 36 projects and the open test of the 32 customer copies
// with stand-ins that end at once, beside starting the same stand-ins from a plain "cmd /c" loop:
// the difference is what our batch file, output handling and waiting add. For the compilation a
// third loop runs the same batch files through cmd, written beforehand: what the batch itself costs
// (its "chcp" is one more program) apart from our handling. Neither operation has a fixed pause;
// the time spent in the copy routines' pauses is measured anyway and shown apart.
//
// Usage: bench_compilacao [repetitions]   (the trees go under the temporary folder and are removed)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Configuracoes.h"
#include "base/Texto.h"
#include "bench/Bancada.h"
#include "install/BplsEspecificas.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "release/BplEspecifica.h"
#include "release/Compilacao.h"
#include "release/ProjetosCompilacao.h"
#include "release/janelas/FmStatus.h"
#include "tests/comum/PastaTeste.h"

using namespace release;

namespace {

// A command line and the folder it runs in: the stand-in compiler writes its output into its working
// folder, as the batch files' compilations do in the project's folder, never into the folder the
// benchmark was started from.
struct Comando {
    std::wstring linha;
    std::wstring pasta;
};

// Starts each command line, hidden in its own console, and waits for it.
double Laco(const std::vector<Comando>& comandos) {
    return Mede([&] {
        for (const Comando& comando : comandos) {
            auto processo = os::Processo::Inicia(comando.linha, SW_HIDE, comando.pasta);
            if (!processo) std::exit(2);
            processo->Espera(INFINITE);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    const int repeticoes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    release::janelas::TFmStatus status;
    double emPausas = 0;
    install::TrocaPausa pausas([&emPausas](unsigned ms) { emPausas += Mede([ms] { Sleep(ms); }); });

    const std::wstring base =
        os::PastaTemporaria() + L"bench_compilacao_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    base::Configuracoes configuracoes;
    configuracoes.sPastaFontes = base + L"Fontes\\";
    configuracoes.sPastaCompiladores = base + L"Compiladores\\";
    configuracoes.sPastaCompilado = base + L"Compilado\\";
    const std::wstring compilador = configuracoes.sPastaCompiladores + L"Dcc32_D7\\dcc32.exe";
    CopiaDoPrograma(L"substituto_dcc32.exe", compilador);

    const std::wstring cmd = L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c \"";
    std::vector<Comando> compilacoes, lotes, aberturas;
    const std::wstring saida = base + L"simples.out";
    for (std::wstring_view entrada : ProjetosCompilacao) {
        const std::wstring versao = install::PegaCampo(std::wstring(entrada), L';', 1);
        const std::wstring projeto = configuracoes.sPastaFontes + install::PegaCampo(std::wstring(entrada), L';', 2);
        GravaComPastas(projeto, "compila\r\n");
        compilacoes.push_back(
            {cmd + L"\"" + compilador + L"\" -B -A \"" + projeto + L"\" > \"" + saida + L"\"\"", os::ExtraiPasta(projeto)});
        const std::wstring lote = base + L"lote" + std::to_wstring(lotes.size()) + L".bat";
        os::GravaBatchNaPagina(lote, LinhasDoBatch(configuracoes, projeto, versao, saida), kPaginaDoBatch);
        lotes.push_back({ComandoDoBatch(lote), base});
    }
    for (std::wstring_view entrada : install::BplsEspecificas) {
        const std::wstring pasta =
            configuracoes.sPastaCompilado + L"BPLEspecifica\\" + install::PegaCampo(std::wstring(entrada), L'\\', 1) + L"\\";
        if (!os::ArquivoExiste(pasta + L"Sistema.exe"))
            CopiaDoPrograma(L"substituto_sistema.exe", pasta + L"Sistema.exe");
        GravaComPastas(pasta + L"Comportamento.txt", "hoje\r\n");
        aberturas.push_back({cmd + L"\"" + pasta + L"sistema.exe\" -TesteBPLEspecificaAutomatizado\"", pasta});
    }

    std::vector<double> compilar, compilarSimples, compilarLotes, compilarTempo, testar, testarSimples;
    for (int r = 0; r < repeticoes; ++r) {
        compilarSimples.push_back(Laco(compilacoes));
        compilarLotes.push_back(Laco(lotes));
        compilarTempo.push_back(Mede([&] {
            for (const Comando& lote : lotes) ExecutaComTempo(lote.linha, SW_HIDE, kLimiteCompiladorMs);
        }));
        compilar.push_back(Mede([&] { CompilarArquivos(configuracoes, status); }));
        testarSimples.push_back(Laco(aberturas));
        testar.push_back(Mede([&] { TestaAberturaBPLEspecifica(configuracoes, status); }));
    }

    const double nProjetos = static_cast<double>(compilacoes.size()), nClientes = static_cast<double>(aberturas.size());
    auto linha = [](const char* nome, double nosso, double simples, double itens) {
        std::printf("%-28s %8.1f ms/item  laco cmd /c %8.1f ms/item  razao %.2f\n", nome, 1000 * nosso / itens,
                    1000 * simples / itens, nosso / simples);
    };
    std::printf("%d repeticoes, mediana\n", repeticoes);
    linha("CompilarArquivos (36)", Mediana(compilar), Mediana(compilarSimples), nProjetos);
    linha("  os mesmos lotes, por cmd", Mediana(compilarLotes), Mediana(compilarSimples), nProjetos);
    linha("  os mesmos, ExecutaComTempo", Mediana(compilarTempo), Mediana(compilarSimples), nProjetos);
    linha("TestaAberturaBPLEspecifica (32)", Mediana(testar), Mediana(testarSimples), nClientes);
    std::printf("Pausas fixas: %.3f s no total\n", emPausas);
    Apaga(base);
    return 0;
}
