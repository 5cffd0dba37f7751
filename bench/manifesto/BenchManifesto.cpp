// Times the comparison of an installer's package with its manifest (every file read and its SHA-256
// computed by CNG), and a first installation of that package by the engine with and without the
// comparison before it. The package is an installer's folder (Instalador_Orvana.exe beside
// "Arquivos"); a manifest is written into it first when it has none, as the release does.
//
// Usage, in the build's Wine prefix (bench/manifesto/bench-manifesto.sh runs it beside sha256sum):
//     tools/wine-executa.sh <build>/bin/bench_manifesto.exe <installer folder> [repetitions [sample file]]
// Prints one line per measure with the median of the repetitions. With a sample file, first the
// speed of CNG's SHA-256 on it (read from the page cache: the hashing alone, what one thread of the
// comparison cannot go below), for the script to set beside sha256sum's on the same file.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/Bancada.h"
#include "install/Manifesto.h"
#include "install/ManifestoPacote.h"
#include "install/ModulosFiscais.h"
#include "install/Motor.h"
#include "install/PainelMotor.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Sha256.h"
#include "os/Shell.h"
#include "ui/Dialogos.h"

namespace {

// Nobody answers a benchmark: what the engine would tell a person goes to the standard error, so a
// run that stopped says why.
class PainelDeBancada : public install::PainelMotor {
public:
    void MostraStatus(const std::wstring&) override {}
    void RegistraNaoCopiado(const std::wstring& sDestino) override {
        std::fprintf(stderr, "Nao copiado: %ls\n", sDestino.c_str());
    }
    void Mensagem(install::TipoMensagem, const std::wstring& sTexto) override { std::fprintf(stderr, "%ls\n", sTexto.c_str()); }
};

std::string LeBytes(const std::wstring& caminho) {
    std::ifstream arquivo(std::filesystem::path(caminho), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(arquivo), {});
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_manifesto.exe PASTA_DO_INSTALADOR [REPETICOES]\n");
        return 2;
    }
    const std::wstring instalador = os::ComBarraFinal(argv[1]);
    const int repeticoes = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    if (argc > 3) {
        os::CalculadoraSha256 calculadora;
        calculadora.DeArquivo(argv[3]);  // into the page cache
        std::vector<double> tempos;
        for (int r = 0; r < repeticoes; ++r) tempos.push_back(Mede([&] { calculadora.DeArquivo(argv[3]); }));
        const std::optional<unsigned long long> tamanho = os::TamanhoArquivo(argv[3]);
        std::printf("SHA-256 pelo CNG da amostra: %.0f MB/s\n",
                    static_cast<double>(tamanho.value_or(0)) / 1048576.0 / Mediana(tempos));
    }
    const std::wstring manifesto = instalador + install::kManifestoDoPacote;
    if (!os::ArquivoExiste(manifesto)) {
        std::vector<std::wstring> soltos;
        for (const std::wstring& nome : os::ArquivosDaPasta(instalador, L"*")) soltos.push_back(nome);
        install::GravaManifesto(instalador, install::ArquivosDoInstalador(instalador, soltos, {}), manifesto);
    }
    // A package that does not match would time a refusal.
    const std::vector<std::wstring> problemas = install::ConfereManifesto(instalador, [] {});
    for (const std::wstring& problema : problemas) std::fprintf(stderr, "%ls\n", problema.c_str());
    if (!problemas.empty()) return 1;

    PainelDeBancada painel;
    install::TrocaPainel trocaPainel(painel);
    DialogosDeBancada dialogos;
    ui::TrocaDialogos trocaDialogos(dialogos);
    install::TrocaPausa semPausas([](unsigned) {});  // the copies' fixed pauses are waiting, not work
    const std::wstring sistema =
        os::PastaTemporaria() + L"bench_manifesto_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    const std::wstring atalho = os::PastaEspecial(CSIDL_DESKTOP) + L"\\Orvana.LNK";
    const std::wstring pacote = instalador + L"Arquivos\\";
    // The engine keeps a reference to its request: the request outlives it.
    const install::PedidoInstalacao pedido{sistema, pacote, L"", L"2024_03_10_12_00"};
    install::Motor motor(pedido);
    const auto instala = [&] {
        motor.InstalaVersao(false, L"");
        for (const install::ModuloFiscal& modulo : install::kModulosFiscais)
            if (os::PastaExiste(pacote + modulo.pasta))
                motor.InstalaComponente(false, false, true, false, modulo.sCab, modulo.pasta);
    };

    // Where the comparison's time goes: each part alone, one after another, on this thread.
    const std::vector<std::wstring> listados = [&] {
        std::vector<std::wstring> caminhos;
        for (const install::EntradaManifesto& entrada : install::LeManifesto(LeBytes(manifesto))) caminhos.push_back(entrada.sCaminho);
        return caminhos;
    }();
    std::vector<double> leitura, percurso, aberturas, resumos, ajudante;
    for (int r = 0; r < repeticoes; ++r) {
        leitura.push_back(Mede([&] { install::LeManifesto(LeBytes(manifesto)); }));
        percurso.push_back(Mede([&] { install::ArquivosDoInstalador(instalador, os::ArquivosDaPasta(instalador, L"*"), {}); }));
        aberturas.push_back(Mede([&] {
            for (const std::wstring& relativo : listados)
                os::HandleKernel(CreateFileW((instalador + relativo).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        }));
        resumos.push_back(Mede([&] {
            os::CalculadoraSha256 calculadora;
            for (const std::wstring& relativo : listados) calculadora.DeArquivo(instalador + relativo);
        }));
        ajudante.push_back(Mede([] { std::thread([] {}).join(); }));
    }
    std::printf("Partes, num so thread: leitura do manifesto %.4f s, percurso do pacote %.4f s, abertura dos "
                "arquivos %.4f s, SHA-256 de todos %.4f s, inicio e fim do thread ajudante %.4f s\n",
                Mediana(leitura), Mediana(percurso), Mediana(aberturas), Mediana(resumos), Mediana(ajudante));

    // One comparison after another, as sha256sum runs beside it, the files in the page cache.
    std::vector<double> confere;
    for (int r = 0; r < repeticoes; ++r) confere.push_back(Mede([&] { install::ConfereManifesto(instalador, [] {}); }));

    std::vector<double> semManifesto, comManifesto;
    for (int r = 0; r < repeticoes; ++r) {
        Apaga(sistema);
        DeleteFileW(atalho.c_str());
        semManifesto.push_back(Mede(instala));
        Apaga(sistema);
        DeleteFileW(atalho.c_str());
        comManifesto.push_back(Mede([&] {
            if (!install::ConfereManifesto(instalador, [] {}).empty()) std::exit(1);
            instala();
        }));
    }
    Apaga(sistema);
    DeleteFileW(atalho.c_str());

    std::printf("Conferencia do manifesto: %.3f s\n", Mediana(confere));
    std::printf("Primeira instalacao sem manifesto: %.3f s\n", Mediana(semManifesto));
    std::printf("Primeira instalacao com manifesto: %.3f s\n", Mediana(comManifesto));
    std::printf("Caixas de mensagem exibidas: %d\n", dialogos.exibidos);
    return 0;
}
