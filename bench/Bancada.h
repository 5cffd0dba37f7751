#pragma once
// What the benchmarks share: generated files and trees, the system's xcopy as the yardstick, and
// timing.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ui/Dialogos.h"
#include "ui/Form.h"

using Relogio = std::chrono::steady_clock;

double Segundos(Relogio::duration duracao);

template <typename Acao>
double Mede(Acao&& acao) {
    auto inicio = Relogio::now();
    acao();
    return Segundos(Relogio::now() - inicio);
}

double Mediana(std::vector<double> valores);

// A file of that size whose bytes depend on the seed; the program ends with code 2 when it cannot
// be written.
void Grava(const std::wstring& caminho, size_t tamanho, unsigned semente);

// What a benchmark generated: the files written through it (each with a seed of its own) and their
// bytes.
struct Tamanho {
    int arquivos = 0;
    size_t bytes = 0;
    void Grava(const std::wstring& caminho, size_t tamanho) {
        ::Grava(caminho, tamanho, static_cast<unsigned>(arquivos++));
        bytes += tamanho;
    }
};

// One folder of a generated tree (ending with a backslash): iNoTopo files at the top, the first
// iGrandes of them of iTamanhoGrande bytes and the others of 64 KB, and iSubPastas sub-folders of
// iPorSubPasta small files (0.5 to 16 KB) each. Returns how many files it wrote.
struct FormaPasta {
    int iNoTopo, iGrandes;
    size_t iTamanhoGrande;
    int iSubPastas, iPorSubPasta;
};
int GeraPasta(const std::wstring& pasta, const FormaPasta& forma, unsigned semente);

// Removes a folder (ending with a backslash) with everything in it.
void Apaga(const std::wstring& pasta);

// Seconds xcopy takes to bring a tree (folders ending with a backslash) up to date: /E /I /D /Y.
double Xcopy(const std::wstring& origem, const std::wstring& destino);

// Seconds robocopy takes to copy a tree (folders ending with a backslash) with /E /MT, or nothing
// where it does not copy (Wine's robocopy is a stub that ends with code 16): its code in `codigo`.
std::optional<double> Robocopy(const std::wstring& origem, const std::wstring& destino, DWORD& codigo);

// No person to answer: every dialog counts as answered with OK (a run that shows none is the
// expected case), and its text goes to the standard error, in UTF-8, so a failed run says why.
class DialogosDeBancada : public ui::ServicoDialogos {
public:
    int exibidos = 0;
    int MostraModal(ui::Form& form) override;
    int CaixaMensagem(const std::wstring& texto, const std::wstring&, UINT) override;
    std::optional<std::wstring> EscolhePasta(const std::wstring&, const std::wstring&) override { return std::nullopt; }
};
