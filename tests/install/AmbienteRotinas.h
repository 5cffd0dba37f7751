#pragma once
// What the tests of the file, folder and process routines share: a wizard form whose status line
// the copies write, recorded dialogs, pauses that are only noted down, and files made with a given
// time stamp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "install/RegrasCopia.h"
#include "install/Rotinas.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "wizard/FmPrincipal.h"

// Also keeps the text of the program's own message dialog (MostraInformacao, MostraErro).
class DialogosComMensagens : public DialogosRoteirizados {
public:
    struct Mensagem {
        std::wstring titulo;
        std::wstring texto;
    };
    std::vector<Mensagem> mensagens;

    int MostraModal(ui::Form& form) override;
};

class AmbienteRotinas : public ::testing::Test {
protected:
    AmbienteRotinas();

    PastaTeste pasta;
    wizard::TFmPrincipal principal;
    DialogosComMensagens dialogos;
    std::vector<unsigned> pausas;
    std::function<void(unsigned)> aoPausar;  // runs at each pause, after it is noted

private:
    install::TrocaPausa trocaPausa_;
};

// 10/03/2024 12:00 UTC, and that moment shifted by some minutes.
install::Minutos HoraBase(int iMinutos = 0);
// A file with the given contents and last-write time; missing folders are made.
void CriaArquivo(const std::wstring& caminho, const std::string& conteudo, install::Minutos hora = HoraBase());
// The last-write time in whole minutes; 0 when it cannot be read.
install::Minutos HoraDe(const std::wstring& caminho);
bool Existe(const std::wstring& caminho);
