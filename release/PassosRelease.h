#pragma once
// The release's steps and the options that choose them: one table for the options dialog's boxes,
// the length of the progress window's upper bar and the order the steps run in.
#include <array>
#include <bit>
#include <cstddef>

#include "release/OperacoesRelease.h"

namespace release {

// The optional steps the maker chooses, in the order of the options dialog's boxes.
enum class Opcao {
    CompilarBplEspecifica,
    AtualizarCompiladoBpl,
    TesteAbertura,
    Versao,
    ArquivoAtualizacaoFTP,
    EnviaArquivosFTP,
};
constexpr size_t kNumeroOpcoes = 6;

struct DefinicaoOpcao {
    Opcao opcao;
    const wchar_t* legenda;  // the caption of its box
    bool marcada;            // checked when the dialog opens
};
extern const std::array<DefinicaoOpcao, kNumeroOpcoes> kOpcoes;

constexpr unsigned Bit(Opcao opcao) { return 1u << static_cast<unsigned>(opcao); }

// The options checked: a bit per Opcao.
class EscolhaRelease {
public:
    void Marca(Opcao opcao, bool bMarcada = true) {
        marcadas_ = bMarcada ? marcadas_ | Bit(opcao) : marcadas_ & ~Bit(opcao);
    }
    bool Marcada(Opcao opcao) const { return (marcadas_ & Bit(opcao)) != 0; }
    // Whether one of the options of the mask (bits by Bit) is checked.
    bool AlgumaDe(unsigned opcoes) const { return (marcadas_ & opcoes) != 0; }
    int Quantas() const { return std::popcount(marcadas_); }

private:
    unsigned marcadas_ = 0;
};

struct PassoRelease {
    const wchar_t* texto;  // the progress window's step text while it runs
    void (OperacoesRelease::*operacao)();
    // The options that bring it (bits by Bit): it runs when one of them is checked; a step with
    // none always runs.
    unsigned opcoes;

    bool Executa(const EscolhaRelease& escolha) const { return opcoes == 0 || escolha.AlgumaDe(opcoes); }
};
// The steps after "Inicializando...", in their order; a step not chosen is skipped without a word.
extern const std::array<PassoRelease, 7> kPassosRelease;

// The length of the upper bar: one step per checked option and four more ("Inicializando..." and
// the steps that always run), as the release has always counted it.
int TotalDePassos(const EscolhaRelease& escolha);

}  // namespace release
