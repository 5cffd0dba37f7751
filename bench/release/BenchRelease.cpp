// Times a whole release with every option (the 36 projects, the 32 customer copies and their open
// test, 6 installers, the update set and its upload) on the demonstration's build workstation,
// step by step in the release's order, and then the outside programs alone on the same inputs, each
// started directly one after the other: the compiler on every project, the ERP's test mode in every
// customer copy, our archiver by the same command lines from its folders; for the upload, the plain
// transfer of the same files. The copy routines' fixed pauses are counted, not slept. What our own
// steps add is the total less the outside programs' time, set against the outside programs' time plus
// the fixed pauses.
//
// Usage, in the build's Wine prefix with drive X:, the build share and an FTP server whose password is
// in ORVANA_SENHA_FTP (tools/bench-release.sh sets all that up):
//   bench_release FTP_PORT FTP_USER [MB_PER_FILE [ROUNDS]]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/Configuracoes.h"
#include "bench/Bancada.h"
#include "install/BplsEspecificas.h"
#include "install/Execucao.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Internet.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "release/ArquivosFTP.h"
#include "release/BplEspecifica.h"
#include "release/Compilacao.h"
#include "release/EnvioFTP.h"
#include "release/Instaladores.h"
#include "release/PastaInstalador.h"
#include "release/ProjetosCompilacao.h"
#include "release/RegrasArquivador.h"
#include "release/janelas/FmStatus.h"
#include "tests/e2e/Estacao.h"

namespace {

// One step of the release, with what each round measured.
struct Passo {
    const char* nome;
    void (*operacao)(const base::Configuracoes&, release::PainelRelease&);
    std::vector<double> tempo{};
    std::vector<double> pausas{};  // fixed pauses asked for during the step (not slept)
    std::vector<double> deFora{};  // the outside programs of the step, run alone
};

void Compila(const base::Configuracoes& c, release::PainelRelease& p) { release::CompilarArquivos(c, p); }
void Atualiza(const base::Configuracoes& c, release::PainelRelease& p) { release::AtualizaPastaInstalador(c, p); }
void Copias(const base::Configuracoes& c, release::PainelRelease& p) { release::AtualizaVersaoBPLCompilado(c, p); }
void Testa(const base::Configuracoes& c, release::PainelRelease& p) { release::TestaAberturaBPLEspecifica(c, p); }
void ArquivosFTP(const base::Configuracoes& c, release::PainelRelease& p) { release::CriarArquivosFTP(c, p); }
void Envia(const base::Configuracoes& c, release::PainelRelease& p) { release::EnviarArquivosFTP(c, p); }
void Instaladores(const base::Configuracoes& c, release::PainelRelease& p) { release::CriarInstaladores(c, p); }

// Each command line started directly, hidden, one after the other, in its folder.
double Executa(const std::vector<std::pair<std::wstring, std::wstring>>& comandosEPastas) {
    return Mede([&] {
        for (const auto& [comando, pasta] : comandosEPastas) {
            auto processo = os::Processo::Inicia(comando, SW_HIDE, pasta);
            if (!processo) std::exit(2);
            processo->Espera(INFINITE);
        }
    });
}

// The compiler, in each project's folder as the compile batch starts it.
double SoCompilador(const base::Configuracoes& c) {
    const std::wstring compilador = c.sPastaCompiladores + L"Dcc32_D7\\dcc32.exe";
    std::vector<std::pair<std::wstring, std::wstring>> comandos;
    for (std::wstring_view entrada : release::ProjetosCompilacao) {
        const std::wstring projeto = c.sPastaFontes + install::PegaCampo(std::wstring(entrada), L';', 2);
        comandos.emplace_back(L"\"" + compilador + L"\" -B -A \"" + projeto + L"\"", os::ExtraiPasta(projeto));
    }
    return Executa(comandos);
}

double SoProgramaDeTeste(const base::Configuracoes& c) {
    std::vector<std::pair<std::wstring, std::wstring>> comandos;
    for (std::wstring_view entrada : install::BplsEspecificas) {
        const std::wstring pasta =
            c.sPastaCompilado + L"BPLEspecifica\\" + install::PegaCampo(std::wstring(entrada), L'\\', 1) + L"\\";
        comandos.emplace_back(L"\"" + pasta + L"Sistema.exe\" -TesteBPLEspecificaAutomatizado", pasta);
    }
    return Executa(comandos);
}

// The update set's archives, by the same command lines, the archiver named by its full path.
double SoArquivadorFTP(const base::Configuracoes& c) {
    const std::wstring pasta = c.sPastaRelease + L"FTP\\";
    const std::wstring modelo =
        release::ModeloComando(release::ArquivadorNoComando(pasta + c.sArquivador), false);
    const std::wstring arquivos = c.sPastaRelease + L"Arquivos\\";
    std::vector<std::pair<std::wstring, std::wstring>> comandos;
    for (const std::wstring& sub : os::Subpastas(arquivos)) {
        if (release::PastaSemArquivoAtualizacao(sub)) continue;
        DeleteFileW((pasta + sub + L".exe").c_str());
        comandos.emplace_back(release::ComandoArquivoAtualizacao(modelo, arquivos, sub), pasta);
    }
    DeleteFileW((pasta + L"Default.exe").c_str());
    comandos.emplace_back(release::ComandoDefault(modelo, c.sPastaRelease), pasta);
    return Executa(comandos);
}

// The upload's transfer alone: the same files stored once each over one session, with no temporary
// name, size check or rename. It stands for what the network and the server take.
double SoTransferencia(const base::Configuracoes& c) {
    const std::wstring pasta = c.sPastaRelease + L"FTP\\";
    std::vector<std::wstring> arquivos = os::ArquivosDaPasta(pasta, L"*.exe");
    std::erase_if(arquivos, [&](const std::wstring& nome) { return os::MesmoNome(nome, c.sArquivador); });
    arquivos.push_back(L"DataVersao.txt");
    unsigned long long bytes = 0;
    const double tempo = Mede([&] {
        os::SessaoFTP sessao(c.sServidorFTP, c.iPortaFTP, c.sUsuarioFTP, base::SenhaFTP());
        for (const std::wstring& nome : arquivos) bytes += sessao.Envia(pasta + nome, nome);
    });
    std::printf("Conjunto de atualizacao: %zu arquivos, %llu MB\n", arquivos.size(), bytes >> 20);
    return tempo;
}

// The installers, by the command lines of the batch files the operation left in the SFX folder.
double SoArquivadorInstaladores(const base::Configuracoes& c, int instaladores) {
    const std::wstring sfx = c.sPastaRelease + L"SFX\\";
    std::vector<std::pair<std::wstring, std::wstring>> comandos;
    for (int linha = 0; linha < instaladores; ++linha) {
        DeleteFileW((sfx + L"Instaladores\\" + NomeInstalador(linha)).c_str());
        const std::wstring comando =
            os::LeLinhas(sfx + release::NomeBatchInstalador(NomeInstalador(linha))).at(0).substr(1);  // after "@"
        comandos.emplace_back(
            L"\"" + sfx + comando.substr(0, comando.find(L' ')) + L"\"" + comando.substr(comando.find(L' ')), sfx);
    }
    return Executa(comandos);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: bench_release PORTA_FTP USUARIO_FTP [MB_POR_ARQUIVO [RODADAS]]\n");
        return 2;
    }
    DialogosDeBancada dialogos;
    ui::TrocaDialogos trocaDialogos(dialogos);
    double emPausas = 0;
    install::TrocaPausa trocaPausa([&](unsigned ms) { emPausas += ms / 1000.0; });
    release::janelas::TFmStatus status;

    Estacao estacao;
    estacao.pastaFerramenta = os::PastaTemporaria() + L"bench_release_ferramenta\\";
    estacao.instaladores = 6;
    estacao.bytesPorArquivo = (argc > 3 ? std::max(1, std::atoi(argv[3])) : 1) << 20;
    estacao.portaFTP = std::atoi(argv[1]);
    estacao.usuarioFTP = std::wstring(argv[2], argv[2] + std::strlen(argv[2]));
    const int rodadas = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;

    Passo passos[] = {
        {"Compilar (36 projetos)", Compila},          {"Atualizar a pasta do instalador", Atualiza},
        {"Atualizar as copias dos clientes", Copias}, {"Testar a abertura (32 clientes)", Testa},
        {"Criar os arquivos FTP", ArquivosFTP},       {"Enviar ao FTP", Envia},
        {"Criar os instaladores (6)", Instaladores},
    };
    // Each round from a workstation laid out anew: the release, then its outside programs alone.
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        const base::Configuracoes configuracoes = MontaEstacao(estacao);
        for (Passo& passo : passos) {
            const double antes = emPausas;
            try {
                passo.tempo.push_back(Mede([&] { passo.operacao(configuracoes, status); }));
            } catch (const os::Exception& erro) {  // its message went to the standard error
                std::fprintf(stderr, "O passo \"%s\" falhou. %s\n", passo.nome, os::ParaUtf8(erro.Mensagem()).c_str());
                return 1;
            }
            passo.pausas.push_back(emPausas - antes);
        }
        const double deFora[] = {SoCompilador(configuracoes),
                                 0,
                                 0,
                                 SoProgramaDeTeste(configuracoes),
                                 SoArquivadorFTP(configuracoes),
                                 SoTransferencia(configuracoes),
                                 SoArquivadorInstaladores(configuracoes, estacao.instaladores)};
        for (size_t i = 0; i < std::size(passos); ++i) passos[i].deFora.push_back(deFora[i]);
        DesmontaEstacao(configuracoes);  // the prefix's tests expect C:\Compilado and X: empty
    }

    std::printf("Release completa, %zu MB por arquivo do compilado e das bases; %d rodadas, mediana\n",
                estacao.bytesPorArquivo >> 20, rodadas);
    std::printf("%-36s %9s %14s %14s %12s\n", "passo", "tempo (s)", "de fora (s)", "pausas (s)", "nossos (s)");
    double total = 0, deFora = 0, pausas = 0;
    for (const Passo& passo : passos) {
        const double tempo = Mediana(passo.tempo), fora = Mediana(passo.deFora), pausa = Mediana(passo.pausas);
        std::printf("%-36s %9.2f %14.2f %14.2f %12.2f\n", passo.nome, tempo, fora, pausa, tempo - fora);
        total += tempo;
        deFora += fora;
        pausas += pausa;
    }
    const double nossos = total - deFora;
    std::printf(
        "Total %.2f s: programas de fora %.2f s, pausas fixas %.2f s (contadas, nao dormidas), "
        "nossos passos %.2f s = %.0f%% de (de fora + pausas); meta <= 20%%\n",
        total, deFora, pausas, nossos, 100.0 * nossos / (deFora + pausas));
    std::printf("Mensagens exibidas: %d (a de sucesso dos instaladores, uma por rodada)\n", dialogos.exibidos);
    return 0;
}
