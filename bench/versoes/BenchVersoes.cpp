// How long the wizard waits before its first page for its two readings (the package's version file
// and the installed programs), on a machine with 1,000 uninstall entries, against ProgCenso's own
// run. Run under Wine from the build's bin folder,
// where ProgCenso.exe lies:  tools/wine-executa.sh <build>/bin/bench_versoes.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "install/Versoes.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "progcenso/Censo.h"

namespace {

// Each entry is a key under progcenso::UNINST_PATH, named with the process id and its index. The
// destructor deletes exactly these 1,000 keys.
constexpr int kEntradas = 1000;
// With 7 samples, the median is the element at index 7/2 = 3 after sorting.
constexpr int kRodadas = 7;

// The bench's own uninstall entries, removed when the object goes.
class EntradasDeBancada {
public:
    EntradasDeBancada() {
        for (int i = 0; i < kEntradas; ++i) {
            std::wstring nome = Nome(i);
            HKEY bruta = nullptr;
            // KEY_WOW64_64KEY targets the 64-bit registry view even from a 32-bit build. The
            // destructor passes the same flag, so it deletes these same keys.
            if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, nome.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY,
                                nullptr, &bruta, nullptr) != ERROR_SUCCESS)
                throw std::runtime_error("RegCreateKeyEx falhou");
            os::HandleChave chave(bruta);
            // Index 5, for example, gives "Programa de bancada 5 1.0.5", a name that ends in a
            // version.
            Grava(chave.get(), L"DisplayName",
                  L"Programa de bancada " + std::to_wstring(i) + L" 1.0." + std::to_wstring(i));
            Grava(chave.get(), L"UninstallString", L"C:\\Programas\\Bancada\\desinstala.exe /x " + std::to_wstring(i));
        }
    }
    ~EntradasDeBancada() {
        for (int i = 0; i < kEntradas; ++i) RegDeleteKeyExW(HKEY_LOCAL_MACHINE, Nome(i).c_str(), KEY_WOW64_64KEY, 0);
    }

private:
    // For process 1234 and index 7, the name is UNINST_PATH followed by "\OrvBancada1234_7".
    static std::wstring Nome(int i) {
        return std::wstring(progcenso::UNINST_PATH) + L"\\OrvBancada" + std::to_wstring(GetCurrentProcessId()) +
               L"_" + std::to_wstring(i);
    }
    static void Grava(HKEY chave, const wchar_t* nome, const std::wstring& texto) {
        // The size counts the terminating null, so "abc" is written as (3 + 1) * 2 = 8 bytes.
        RegSetValueExW(chave, nome, 0, REG_SZ, reinterpret_cast<const BYTE*>(texto.c_str()),
                       static_cast<DWORD>((texto.size() + 1) * sizeof(wchar_t)));
    }
};

// Milliseconds one action took.
double Mede(const std::function<void()>& acao) {
    // steady_clock is monotonic, so a change to the wall clock during a run does not distort the
    // sample.
    auto inicio = std::chrono::steady_clock::now();
    acao();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

struct Tempos {
    std::vector<double> amostras;
    double Mediana() {
        // Sorts the samples in place, and with an odd count the middle element is the median.
        std::sort(amostras.begin(), amostras.end());
        return amostras[amostras.size() / 2];
    }
    double Minimo() { return *std::min_element(amostras.begin(), amostras.end()); }
};

}  // namespace

int main() {
    try {
        EntradasDeBancada entradas;
        // Putting the process id in the folder name lets two benches run at the same time without
        // sharing a folder.
        std::wstring pasta =
            os::PastaTemporaria() + L"orvana_bancada_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        os::CriaPasta(pasta);
        const std::wstring pacote = pasta + L"Arquivos\\";
        os::CriaPasta(pacote);
        os::GravaLinhas(pacote + L"Versão.txt", {L"NFe: 4.0.2", L"Gnre: 1.1", L"NFCe: 2.0", L"SAT: 3.0",
                                                         L"NFSe: 1.0", L"CTe: 3.0", L"MDFe: 3.0", L"ReInf: 1.5"});
        // Makes the bench folder the current directory during the rounds, so relative paths
        // resolve inside it.
        SetCurrentDirectoryW(pasta.c_str());

        // The three measures take turns, so that a busy moment of the machine spreads over all of them.
        Tempos progCenso, leituraPropria, popula;
        size_t linhas = 0;
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            // This sample covers starting ProgCenso.exe and waiting for it to exit.
            progCenso.amostras.push_back(Mede([] {
                auto processo =
                    os::Processo::Inicia(L"\"" + os::PastaDoPrograma() + L"ProgCenso.exe\"", SW_SHOWNORMAL, L"");
                if (!processo) throw std::runtime_error("ProgCenso.exe não iniciou");
                processo->Espera(INFINITE);
                // Deletes the file that progcenso::ARQUIVO_LISTA names, so each round starts
                // without it.
                os::ApagaArquivo(progcenso::ARQUIVO_LISTA);
            }));
            leituraPropria.amostras.push_back(Mede([] { progcenso::LeProgramasInstalados(); }));
            // Times both readings the wizard does before its first page. `linhas` keeps the list
            // size from the last round.
            popula.amostras.push_back(Mede([&] {
                install::LeArquivoDeVersoes(pacote, pasta);
                linhas = install::ListaDeProgramasInstalados().size();
            }));
        }

        // Moves out of the bench folder first, because Windows does not remove a directory that is
        // a process's current directory.
        SetCurrentDirectoryW(os::PastaTemporaria().c_str());
        // RemoveDirectoryW removes only empty folders, so the file goes first, then the subfolder,
        // then the folder.
        DeleteFileW((pacote + L"Versão.txt").c_str());
        RemoveDirectoryW(pacote.c_str());
        RemoveDirectoryW(pasta.c_str());

        std::printf("entradas de bancada: %d; linhas da lista de programas: %zu; %d rodadas (mediana, minimo)\n",
                    kEntradas, linhas, kRodadas);
        std::printf("ProgCenso.exe sozinho (processo):  %8.1f ms %8.1f ms\n", progCenso.Mediana(), progCenso.Minimo());
        std::printf("leitura propria do registro:       %8.1f ms %8.1f ms\n", leituraPropria.Mediana(),
                    leituraPropria.Minimo());
        std::printf("as duas leituras juntas:           %8.1f ms %8.1f ms\n", popula.Mediana(), popula.Minimo());
        // Gives the wizard's extra cost over ProgCenso alone; for example, medians of 300 and 250
        // ms print 50.0.
        std::printf("alem do ProgCenso (medianas):      %8.1f ms\n", popula.Mediana() - progCenso.Mediana());
        return 0;
    } catch (const std::exception& erro) {
        // `entradas` is declared inside the try block, so on this path its destructor has already
        // removed the registry entries before the message is printed.
        std::fprintf(stderr, "bancada falhou: %s\n", erro.what());
        return 1;
    }
}
