#pragma once
// The build workstation of the compilation tests: drive X: and the build server's share
// \\srv-compilacao\compilado, given to the Wine prefix by tools/estacao-compilacao.sh, so that the
// source tree, the release folder and the compiler installations sit at their real places. Each test
// starts with X:\Fontes, the compile output C:\Compilado and the share empty, with the forms of the
// release and a scripted dialog service; the copy routines' pauses are skipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Configuracoes.h"
#include "install/Rotinas.h"
#include "release/janelas/FmStatus.h"
#include "tests/comum/DialogosRoteirizados.h"

namespace wizard {
class TFmPrincipal;
}

class EstacaoCompilacao : public ::testing::Test {
protected:
    EstacaoCompilacao();
    ~EstacaoCompilacao() override;

    // Writes the file with these bytes, creating its folders.
    static void CriaArquivo(const std::wstring& caminho, const std::string& conteudo = "x");
    // The calls a stand-in at that path recorded: its command lines (RegistroSubstituto.h), in order.
    static std::vector<std::wstring> Chamadas(const std::wstring& substituto);
    // The compiler of tag D7 as the settings place it.
    std::wstring Compilador() const;

    // The texts of our own message dialogs (MostraInformacao, MostraErro) shown from now on, for up
    // to `quantas` displays.
    void ColetaMensagens(int quantas);

    base::Configuracoes configuracoes;
    DialogosRoteirizados dialogos;
    release::janelas::TFmStatus status;  // the progress window the operations report to
    std::vector<std::wstring> mensagens;

private:
    install::TrocaPausa semPausas_{[](unsigned) {}};
    std::unique_ptr<wizard::TFmPrincipal> assistente_;  // made once the places are clean
};

// Deletes a folder with everything in it; nothing when it does not exist.
void ApagaArvore(const std::wstring& pasta);
// The text of a file read as the program writes it (ANSI), split at CR LF.
std::vector<std::wstring> LinhasDe(const std::wstring& arquivo);

// While it lives, the shell's "open" of files with this extension runs the installation stand-in
// (substituto_instalavel.exe), which records its call beside itself: the tests see what was opened
// without a viewer appearing. The extension's former association comes back afterwards.
class AberturaRegistrada {
public:
    explicit AberturaRegistrada(const std::wstring& extensao);
    ~AberturaRegistrada();
    AberturaRegistrada(const AberturaRegistrada&) = delete;
    AberturaRegistrada& operator=(const AberturaRegistrada&) = delete;
    // The files opened so far (the last argument of each call), once the first call was recorded or
    // half a minute went by: the shell starts the opener as a process of its own, which a loaded
    // machine can take seconds to start.
    std::vector<std::wstring> Abertos() const;

private:
    std::wstring extensao_;
    std::wstring anterior_;
    std::wstring registro_;
};
