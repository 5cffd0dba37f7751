// Times the folder copy of the installer beside the system's xcopy on one generated tree: a first
// copy into an empty folder, and a pass over a copy where nothing changed. The fixed pauses of the
// repeated copy (CopiaPastaTresVezes) are measured apart, because they are waiting, not work.
//
// Usage: bench_copia [repetitions]   (the tree goes under the temporary folder and is removed)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Bancada.h"
#include "install/Copia.h"
#include "install/PainelMotor.h"
#include "install/Rotinas.h"
#include "os/PastasEspeciais.h"
#include "wizard/FmPrincipal.h"

namespace {

constexpr int kPastas = 10, kSubPastas = 10, kArquivosPorSubPasta = 49, kGrandes = 4;
constexpr size_t kTamanhoGrande = 16u << 20;

// 5,000 files: 10 folders of 10 sub-folders with 49 small files each (0.5 to 16 KB), 10 files at
// the top of each folder, four of them 16 MB.
int GeraArvore(const std::wstring& raiz) {
    int arquivos = 0;
    CreateDirectoryW(raiz.c_str(), nullptr);
    for (int p = 0; p < kPastas; ++p)
        arquivos += GeraPasta(raiz + L"Modulo" + std::to_wstring(p) + L"\\",
                              {10, p < kGrandes ? 1 : 0, kTamanhoGrande, kSubPastas, kArquivosPorSubPasta},
                              static_cast<unsigned>(arquivos));
    return arquivos;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeticoes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    wizard::TFmPrincipal principal;
    double emPausas = 0;
    install::TrocaPausa pausas([&emPausas](unsigned ms) { emPausas += Mede([ms] { Sleep(ms); }); });

    const std::wstring base = os::PastaTemporaria() + L"bench_copia_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    const std::wstring origem = base + L"origem\\", porXcopy = base + L"xcopy\\", porCopia = base + L"copia\\";
    CreateDirectoryW(base.c_str(), nullptr);
    const int arquivos = GeraArvore(origem);
    std::printf("Arvore: %d arquivos (%d de %zu MB), %d repeticoes, mediana\n", arquivos, kGrandes,
                kTamanhoGrande >> 20, repeticoes);

    // Starting a process costs something of its own under any system: shown apart.
    CreateDirectoryW((base + L"vazia\\").c_str(), nullptr);
    double partida = Xcopy(base + L"vazia\\", base + L"vazia2\\");

    std::vector<double> primeiraXcopy, primeiraCopia, inalteradaXcopy, inalteradaCopia, tresVezes, tresVezesPausas;
    for (int r = 0; r < repeticoes; ++r) {
        Apaga(porXcopy);
        Apaga(porCopia);
        primeiraXcopy.push_back(Xcopy(origem, porXcopy));
        primeiraCopia.push_back(Mede([&] { install::CopiaPasta(origem, porCopia, L"*.*", L"Bench", true, L""); }));
    }
    for (int r = 0; r < repeticoes; ++r) {
        inalteradaXcopy.push_back(Xcopy(origem, porXcopy));
        inalteradaCopia.push_back(Mede([&] { install::CopiaPasta(origem, porCopia, L"*.*", L"Bench", true, L""); }));
        emPausas = 0;
        tresVezes.push_back(Mede([&] { install::CopiaPastaTresVezes(origem, porCopia, L"*.*", L"Bench", true, L""); }));
        tresVezesPausas.push_back(emPausas);
    }
    Apaga(base);

    // What every copied file costs on top of the system copy: the status line, and the wizard's turn
    // to let its window answer (which runs the message queue at most every 25 ms).
    const double status = Mede([&] {
        for (int i = 0; i < arquivos; ++i)
            principal.LbStatus.SetCaption(L"Bench\rVerificando Diretório " + origem + L"...\rCopiando...\rDe: " +
                                          origem + std::to_wstring(i) + L"\rPara: " + porCopia + std::to_wstring(i));
    });
    const double mensagens = Mede([&] {
        for (int i = 0; i < arquivos; ++i) install::Painel().Prossegue();
    });

    const double px = Mediana(primeiraXcopy), pc = Mediana(primeiraCopia);
    const double ix = Mediana(inalteradaXcopy), ic = Mediana(inalteradaCopia);
    const double t = Mediana(tresVezes), tp = Mediana(tresVezesPausas);
    std::printf("Partida de um processo (xcopy numa pasta vazia): %.3f s, incluida nos tempos do xcopy\n", partida);
    std::printf("Primeira copia:   xcopy %.3f s  CopiaPasta %.3f s  razao %.2f (meta <= 1,20)\n", px, pc, pc / px);
    std::printf("Nada mudou:       xcopy %.3f s  CopiaPasta %.3f s  razao %.2f (meta <= 1,00)\n", ix, ic, ic / ix);
    std::printf("CopiaPastaTresVezes, nada mudou: %.3f s, dos quais %.3f s em pausas fixas; trabalho %.3f s\n", t, tp,
                t - tp);
    std::printf("Custo por arquivo copiado: linha de status %.1f us, fila de mensagens %.1f us\n",
                status * 1e6 / arquivos, mensagens * 1e6 / arquivos);
    return 0;
}
