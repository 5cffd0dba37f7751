// Times CriarInstaladores over six sections of a release the size of a real one (the system's
// programs, eight fiscal modules, six customer packages, three products' empty databases), with our
// archiver, beside the archiver's own runs of the same six command lines: the difference is what
// the operation's steps add (reading and checking the configuration, rebuilding the package's
// empty databases, the batch files, the copies to the destinations and the build share). The fixed
// pauses of the copy routines are counted apart and not slept: they are waiting, not work.
//
// Usage, in the build's Wine prefix:  tools/bench-instaladores.sh <build> [repetitions]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/Bancada.h"
#include "install/Execucao.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/PastasEspeciais.h"
#include "release/Instaladores.h"
#include "release/janelas/FmStatus.h"
#include "tests/comum/PastaTeste.h"
#include "ui/Dialogos.h"

namespace {

constexpr size_t MB = 1u << 20;

std::wstring Ambiente(const wchar_t* nome) {
    wchar_t valor[4096];
    DWORD tamanho = GetEnvironmentVariableW(nome, valor, 4096);
    return tamanho && tamanho < 4096 ? std::wstring(valor, tamanho) : std::wstring();
}

const wchar_t* const kModulos[] = {L"NFe", L"GNRE", L"NFCe", L"SAT", L"NFSe", L"CTe", L"MDFe", L"ReInf"};
const wchar_t* const kClientes[] = {L"ACME", L"Beta", L"Gama", L"Delta", L"Epsilon", L"Zeta"};
const wchar_t* const kProdutos[] = {L"Comercio", L"Servicos", L"Industria"};

// The release folder: package, loose programs, SFX folder with the archiver, empty databases.
Tamanho MontaRelease(const std::wstring& release, const std::wstring& destinos) {
    Tamanho tamanho;
    const std::wstring arquivos = release + L"Arquivos\\";
    const std::wstring bases = release + L"Base Vazia de Todos os Produtos\\";
    for (const std::wstring& pasta : {release, arquivos, release + L"SFX\\", bases, destinos})
        CreateDirectoryW(pasta.c_str(), nullptr);
    for (const wchar_t* solto : {L"GDS32.DLL", L"Instalador_Orvana.exe", L"ProgCenso.exe", L"Config.txt"})
        tamanho.Grava(release + solto, 2 * MB);
    tamanho.Grava(arquivos + L"Versão.txt", 2000);
    tamanho.arquivos += GeraPasta(arquivos + L"Versao_Sistema\\", {40, 12, 8 * MB, 0, 0}, 1);
    tamanho.arquivos += GeraPasta(arquivos + L"Versao_DLL\\", {30, 0, 0, 0, 0}, 2);
    tamanho.arquivos += GeraPasta(arquivos + L"Versao_Componentes\\", {20, 4, 4 * MB, 4, 50}, 3);
    for (const wchar_t* modulo : kModulos)
        tamanho.arquivos += GeraPasta(arquivos + modulo + L"\\", {3, 1, 3 * MB, 4, 90}, 4);
    for (const wchar_t* cliente : kClientes) {
        CreateDirectoryW((arquivos + L"BPL_" + cliente).c_str(), nullptr);
        tamanho.Grava(arquivos + L"BPL_" + cliente + L"\\Orv3Main.bpl", 6 * MB);
    }
    CreateDirectoryW((arquivos + L"BaseVazia").c_str(), nullptr);
    tamanho.Grava(bases + L"CEP.FDB", 12 * MB);
    tamanho.Grava(bases + L"DADOSNPV.FDB", 4 * MB);
    for (const wchar_t* produto : kProdutos) {
        CreateDirectoryW((bases + produto).c_str(), nullptr);
        for (const wchar_t* base : {L"dadosadm.fdb", L"DadosSefaz.fdb", L"DadosNfe.fdb"})
            tamanho.Grava(bases + produto + L"\\" + base, 6 * MB);
    }
    CopyFileW((os::PastaDoPrograma() + L"Empacotador.exe").c_str(), (release + L"SFX\\Empacotador.exe").c_str(), FALSE);
    CriaImagensDoAutoextraivel(release + L"SFX\\");
    os::GravaLinhas(release + L"SFX\\Config.txt", {L"Path=Orvana3", L"Silent=1", L"Overwrite=1", L"Title=Orvana3"});

    // Six sections, two per product, each with its customer: 55 lines each as the table saves them.
    std::vector<std::wstring> linhas;
    for (int s = 0; s < 6; ++s) {
        const std::wstring nome = std::wstring(L"Orvana_") + kClientes[s] + L".exe";
        linhas.push_back(L"[" + nome + L"]");
        linhas.push_back(std::wstring(L"Produto=") + kProdutos[s / 2]);
        for (const wchar_t* pasta :
             {L"BaseVazia", L"Versao_Componentes", L"Versao_DLL", L"Versao_Sistema", L"Firebird"})
            linhas.push_back(std::wstring(L"Add=\\") + pasta);
        for (int m = 0; m < 8; ++m)
            linhas.push_back(std::wstring(m % 3 == s % 3 ? L"remove=\\" : L"Add=\\") + kModulos[m]);
        for (int c = 0; c < 6; ++c)
            linhas.push_back(std::wstring(c == s ? L"Add=\\BPL_" : L"remove=\\BPL_") + kClientes[c]);
        linhas.push_back(L"Copiar=" + destinos + kProdutos[s / 2] + L"\\" + nome);
        linhas.push_back(L"Copiar=");
        linhas.push_back(L"Copiar=");
    }
    os::GravaLinhas(release + L"SFX\\_ConfigVersoes.ini", linhas);
    return tamanho;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeticoes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    DialogosDeBancada dialogos;
    ui::TrocaDialogos trocaDialogos(dialogos);
    int pausas = 0;
    unsigned emPausas = 0;
    install::TrocaPausa trocaPausa([&](unsigned ms) {
        ++pausas;
        emPausas += ms;
    });
    release::janelas::TFmStatus status;

    const std::wstring base =
        os::PastaTemporaria() + L"bench_instaladores_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(base.c_str(), nullptr);
    const std::wstring release = base + L"Instalador Orvana\\";
    const Tamanho tamanho = MontaRelease(release, base + L"Destinos\\");

    // The build share, a network path of the Wine prefix (\\server\share is dosdevices\unc\server\share).
    const std::wstring servidor = L"orvana-bench-" + std::to_wstring(GetCurrentProcessId());
    std::wstring unc = L"Z:" + Ambiente(L"WINEPREFIX") + L"/dosdevices/unc/" + servidor;
    for (wchar_t& c : unc)
        if (c == L'/') c = L'\\';
    CreateDirectoryW(unc.c_str(), nullptr);
    CreateDirectoryW((unc + L"\\compilado").c_str(), nullptr);

    base::Configuracoes configuracoes;
    configuracoes.sPastaRelease = release;
    configuracoes.sArquivoConfigVersoes = release + L"SFX\\_ConfigVersoes.ini";
    configuracoes.sPastaBasesVazias = release + L"Base Vazia de Todos os Produtos\\";
    configuracoes.sArquivador = L"Empacotador.exe";
    configuracoes.sServidorCompilacao = servidor;

    std::printf("Release: %d arquivos, %zu MB; 6 secoes; %d repeticoes, mediana\n", tamanho.arquivos,
                tamanho.bytes / MB, repeticoes);
    std::vector<double> operacao, arquivador;
    auto executaOperacao = [&] {
        pausas = 0;
        emPausas = 0;
        // Every run starts from nothing made: installers, copies and the package's databases.
        Apaga(release + L"SFX\\Instaladores\\");
        Apaga(base + L"Destinos\\");
        Apaga(release + L"Arquivos\\BaseVazia\\");
        Apaga(unc + L"\\compilado\\Instalador Orvana3\\");
        operacao.push_back(Mede([&] { release::CriarInstaladores(configuracoes, status); }));
    };
    // The same six command lines (the batch files the operation left), by the archiver alone.
    auto executaArquivador = [&] {
        double soArquivador = 0;
        for (int s = 0; s < 6; ++s) {
            const std::wstring nome = std::wstring(L"Orvana_") + kClientes[s];
            DeleteFileW((release + L"SFX\\Instaladores\\" + nome + L".exe").c_str());
            const std::wstring batch = release + L"SFX\\_O3_" + nome + L".bat";
            soArquivador += Mede([&] {
                install::ExecutaEAguarda(L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c \"\"" + batch + L"\"\"", SW_HIDE,
                                release + L"SFX\\");
            });
        }
        arquivador.push_back(soArquivador);
    };
    // Alternated, so that the load of a shared machine falls on both alike; the first run of the
    // operation writes the batch files the archiver's runs use.
    for (int r = 0; r < repeticoes; ++r) {
        if (r % 2 == 0) {
            executaOperacao();
            executaArquivador();
        } else {
            executaArquivador();
            executaOperacao();
        }
    }
    for (size_t i = 0; i < operacao.size() || i < arquivador.size(); ++i)
        std::printf("  rodada %zu: operacao %.2f s, arquivador %.2f s\n", i + 1,
                    i < operacao.size() ? operacao[i] : 0.0, i < arquivador.size() ? arquivador[i] : 0.0);
    const double total = Mediana(operacao), soArquivador = Mediana(arquivador);
    std::printf("CriarInstaladores: %.2f s; so o arquivador (6 execucoes): %.2f s; nossos passos: %.2f s (%.0f%%)\n",
                total, soArquivador, total - soArquivador, 100.0 * (total - soArquivador) / soArquivador);
    std::printf("Pausas fixas (nao dormidas aqui, a parte): %d, somando %.1f s por rodada\n", pausas,
                emPausas / 1000.0);
    std::printf("Mensagens exibidas: %d (a de sucesso a cada rodada)\n", dialogos.exibidos);
    Apaga(base);
    Apaga(unc + L"\\");
    return 0;
}
