// Times the installation engine on a package the size of a real release (about 60 system files of
// 1 to 20 MB, 3 databases, 8 fiscal modules of 375 files each), beside xcopy of the same package
// tree: a first installation into an empty folder, as a customer's run makes it (with the run's
// journal), then an update where nothing changed. The fixed pauses between the passes of the
// repeated folder copies are measured apart: they are waiting, not work.
//
// Then the way back: the journal's share of a first installation (the same run without it, right
// after each), an update that replaces every file (the package's times moved on) without and with
// its journal, and the restore of that update.
//
// Usage, in the build's Wine prefix under Xvfb:
//   WINEPREFIX=<build>/wineprefix tools/wine-xvfb.sh tools/wine-executa.sh <build>/bin/bench_motor.exe [repetitions]
// (the package goes under the temporary folder and is removed; the desktop shortcut "Orvana" that
// the installation makes is removed too).
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/Bancada.h"
#include "install/Diario.h"
#include "install/Motor.h"
#include "install/Restauracao.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Shell.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace {

constexpr size_t MB = 1u << 20;
const std::pair<const wchar_t*, const wchar_t*> kModulos[] = {
    {L"NF-e", L"NFe"},   {L"GNRE", L"GNRE"}, {L"NFC-e", L"NFCe"}, {L"CFeSat", L"SAT"},
    {L"NFS-e", L"NFSe"}, {L"CT-e", L"CTe"},  {L"MDF-e", L"MDFe"}, {L"SPED ReInf", L"ReInf"},
};

// The system's 60 files (44 programs and packages, 8 libraries, 8 component packages) of 1 to 20 MB,
// the three empty databases and the eight modules.
Tamanho GeraPacote(const std::wstring& pacote) {
    Tamanho total;
    CreateDirectoryW(pacote.c_str(), nullptr);
    const std::pair<const wchar_t*, int> sistema[] = {
        {L"Versao_Sistema\\", 44}, {L"Versao_DLL\\", 8}, {L"Versao_Componentes\\", 8}};
    for (auto [pasta, quantos] : sistema) {
        CreateDirectoryW((pacote + pasta).c_str(), nullptr);
        for (int i = 0; i < quantos; ++i)
            total.Grava(pacote + pasta + L"Arquivo" + std::to_wstring(i) + L".bpl",
                        (1 + static_cast<size_t>(total.arquivos * 7) % 20) * MB);
    }
    total.Grava(pacote + L"Versao_Sistema\\Sistema.exe", 18 * MB);
    const std::wstring midas = os::PastaDoPrograma() + L"substituto_midas.dll";
    if (os::ArquivoExiste(midas)) os::CopiaArquivoSistema(midas, pacote + L"Versao_DLL\\midas.dll");
    CreateDirectoryW((pacote + L"BaseVazia\\").c_str(), nullptr);
    total.Grava(pacote + L"BaseVazia\\dadosadm.fdb", 40 * MB);
    total.Grava(pacote + L"BaseVazia\\CEP.FDB", 30 * MB);
    total.Grava(pacote + L"BaseVazia\\DADOSNPV.FDB", 3 * MB);
    for (auto [nome, pasta] : kModulos)
        total.arquivos += GeraPasta(pacote + pasta + L"\\", {15, 0, 0, 10, 36}, static_cast<unsigned>(total.arquivos));
    return total;
}

// Every file of the package a minute later than before: an update then replaces all of them.
void AdiantaPacote(const std::wstring& pacote, int iMinutos) {
    for (const auto& item : std::filesystem::recursive_directory_iterator(pacote)) {
        if (!item.is_regular_file()) continue;
        os::HandleKernel arquivo(CreateFileW(item.path().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
        FILETIME hora{};
        GetFileTime(arquivo.get(), nullptr, nullptr, &hora);
        ULARGE_INTEGER valor{{hora.dwLowDateTime, hora.dwHighDateTime}};
        valor.QuadPart += static_cast<unsigned long long>(iMinutos) * 60 * 10000000;
        hora = {valor.LowPart, valor.HighPart};
        SetFileTime(arquivo.get(), nullptr, nullptr, &hora);
    }
}

// How long the wizard's window leaves a message waiting while the engine works (what a click on
// Cancel or a repaint waits for): another thread asks it every 10 ms for as long as the object
// lives, and keeps each wait, in milliseconds.
class SondaDeResposta {
public:
    SondaDeResposta(HWND janela, std::vector<double>& esperas)
        : thread_([this, janela, &esperas] {
              while (!para_) {
                  DWORD_PTR resultado = 0;
                  esperas.push_back(1000 * Mede([&] {
                      SendMessageTimeoutW(janela, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &resultado);
                  }));
                  Sleep(10);
              }
              terminou_ = true;
          }) {}
    // The last question may still be waiting for the window: it is answered here.
    ~SondaDeResposta() {
        para_ = true;
        while (!terminou_) {
            MSG mensagem;
            PeekMessageW(&mensagem, nullptr, 0, 0, PM_NOREMOVE);
            Sleep(1);
        }
        thread_.join();
    }
    SondaDeResposta(const SondaDeResposta&) = delete;
    SondaDeResposta& operator=(const SondaDeResposta&) = delete;

private:
    std::atomic<bool> para_{false}, terminou_{false};
    std::thread thread_;
};

double Percentil(std::vector<double> valores, double fracao) {
    std::sort(valores.begin(), valores.end());
    return valores[static_cast<size_t>(fracao * static_cast<double>(valores.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    const int repeticoes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    wizard::TFmPrincipal principal;
    DialogosDeBancada dialogos;
    ui::TrocaDialogos trocaDialogos(dialogos);
    double emPausas = 0;
    install::TrocaPausa pausas([&emPausas](unsigned ms) { emPausas += Mede([ms] { Sleep(ms); }); });

    const std::wstring base = os::PastaTemporaria() + L"bench_motor_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    const std::wstring pacote = base + L"Arquivos\\", sistema = base + L"Norvik\\", porXcopy = base + L"xcopy\\";
    const std::wstring porRobocopy = base + L"robocopy\\";
    const std::wstring atalho = os::PastaEspecial(CSIDL_DESKTOP) + L"\\Orvana.LNK";
    CreateDirectoryW(base.c_str(), nullptr);
    const Tamanho tamanho = GeraPacote(pacote);
    // What a person's run costs: the wizard on its installation page, its status line and progress
    // bar drawn, and the run's log written.
    principal.OnShow = nullptr;
    principal.jvwPageInstalando.OnPage = nullptr;
    principal.Show();
    // Without a display (Wine outside Xvfb) no window is made and nothing is drawn: the figures would
    // not be a person's run.
    if (!principal.Janela()) {
        std::fprintf(stderr, "A janela do assistente nao pode ser criada: execute sob Xvfb (tools/wine-xvfb.sh).\n");
        return 1;
    }
    principal.jvWizard.SetActivePage(&principal.jvwPageInstalando);
    principal.Registro.Cria(base + install::kArquivoDoRegistro);
    std::printf("Pacote: %d arquivos, %zu MB; %d repeticoes, mediana\n", tamanho.arquivos, tamanho.bytes / MB,
                repeticoes);

    const install::PedidoInstalacao pedido{sistema, pacote, L"", L"2024_03_10_12_00"};
    install::Motor instalador(pedido);
    auto instala = [&] {
        instalador.InstalaVersao(false, L"");
        for (auto [nome, pasta] : kModulos) instalador.InstalaComponente(false, false, true, false, nome, pasta);
    };
    auto atualiza = [&] {
        instalador.AtualizaVersao();
        for (auto [nome, pasta] : kModulos) instalador.InstalaComponente(true, false, true, false, nome, pasta);
    };

    std::vector<double> primeiraRobocopy;
    DWORD codigoRobocopy = 0;
    std::vector<double> esperasDaJanela;
    std::vector<double> primeiraXcopy, primeira, primeiraPausas, primeiraSemDiario, inalteradaXcopy, inalterada,
        inalteradaPausas;
    const std::wstring execucaoPrimeira = base + L"Execucao1\\", execucaoTroca = base + L"Execucao2\\";
    for (int r = 0; r < repeticoes; ++r) {
        Apaga(porXcopy);
        Apaga(sistema);
        Apaga(execucaoPrimeira);
        DeleteFileW(atalho.c_str());
        CreateDirectoryW(execucaoPrimeira.c_str(), nullptr);
        primeiraXcopy.push_back(Xcopy(pacote, porXcopy));
        if (r == 0 || !primeiraRobocopy.empty()) {
            Apaga(porRobocopy);
            if (auto segundos = Robocopy(pacote, porRobocopy, codigoRobocopy)) primeiraRobocopy.push_back(*segundos);
        }
        emPausas = 0;
        {
            SondaDeResposta sonda(principal.Janela(), esperasDaJanela);
            install::Diario diario(execucaoPrimeira, sistema, L"Primeira");
            primeira.push_back(Mede(instala));
            diario.Encerra(install::FimDaExecucao::Concluida);
        }
        primeiraPausas.push_back(emPausas);
        // The journal's share: the same installation without it, right after, under the same load.
        Apaga(sistema);
        DeleteFileW(atalho.c_str());
        primeiraSemDiario.push_back(Mede(instala));
    }
    for (int r = 0; r < repeticoes; ++r) {
        inalteradaXcopy.push_back(Xcopy(pacote, porXcopy));
        emPausas = 0;
        inalterada.push_back(Mede(atualiza));
        inalteradaPausas.push_back(emPausas);
    }
    // The journal's cost on an update that replaces everything (no backup pass: every replaced file
    // gets the journal's own copy), and the restore of that update.
    std::vector<double> trocaSemDiario, trocaComDiario, restauracao;
    for (int r = 0; r < repeticoes; ++r) {
        Apaga(sistema);
        Apaga(execucaoTroca);
        DeleteFileW(atalho.c_str());
        CreateDirectoryW(execucaoTroca.c_str(), nullptr);
        instala();
        AdiantaPacote(pacote, 1);
        trocaSemDiario.push_back(Mede(atualiza));
        AdiantaPacote(pacote, 1);
        {
            install::Diario diario(execucaoTroca, sistema, L"Atualizacao");
            trocaComDiario.push_back(Mede(atualiza));
            diario.Encerra(install::FimDaExecucao::Concluida);
        }
        install::RegistroInstalacao registro;
        restauracao.push_back(Mede([&] { install::Restaura(execucaoTroca, sistema, registro); }));
    }
    principal.Registro = install::RegistroInstalacao();  // closes the log, so that its folder goes too
    Apaga(base);
    DeleteFileW(atalho.c_str());

    const double px = Mediana(primeiraXcopy), pm = Mediana(primeira), pp = Mediana(primeiraPausas);
    const double ix = Mediana(inalteradaXcopy), im = Mediana(inalterada), ip = Mediana(inalteradaPausas);
    std::printf(
        "Primeira instalacao (com o diario): xcopy %.2f s  motor %.2f s (pausas fixas %.2f s, trabalho %.2f s)  "
        "razao %.2f, so trabalho %.2f\n",
        px, pm, pp, pm - pp, pm / px, (pm - pp) / px);
    if (primeiraRobocopy.empty()) {
        std::printf("Primeira instalacao:   robocopy /E /MT nao copia nesta maquina (codigo %lu): ancora omitida\n",
                    codigoRobocopy);
    } else {
        const double pr = Mediana(primeiraRobocopy);
        std::printf("Primeira instalacao:   robocopy /E /MT %.2f s  razao motor/robocopy %.2f\n", pr, pm / pr);
    }
    std::printf(
        "Atualizacao sem mudanca: xcopy %.2f s  motor %.2f s (pausas fixas %.2f s, trabalho %.2f s)  "
        "razao %.2f, so trabalho %.2f\n",
        ix, im, ip, im - ip, im / ix, (im - ip) / ix);
    const double ps = Mediana(primeiraSemDiario), ts = Mediana(trocaSemDiario), td = Mediana(trocaComDiario);
    std::printf("Primeira instalacao sem diario: %.2f s (com diario %.2f s: razao %.2f)\n", ps, pm, pm / ps);
    std::printf("Atualizacao que troca tudo: sem diario %.2f s, com diario %.2f s (razao %.2f); restauracao %.2f s\n",
                ts, td, td / ts, Mediana(restauracao));
    if (!esperasDaJanela.empty())
        std::printf("Janela na primeira instalacao: resposta mediana %.1f ms, 99%% em ate %.1f ms, maxima %.1f ms "
                    "(%zu perguntas)\n",
                    Mediana(esperasDaJanela), Percentil(esperasDaJanela, 0.99),
                    *std::max_element(esperasDaJanela.begin(), esperasDaJanela.end()), esperasDaJanela.size());
    std::printf("Caixas de mensagem exibidas: %d\n", dialogos.exibidos);
    return 0;
}
