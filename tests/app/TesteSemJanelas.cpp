// A run without windows: the guard that refuses them, and the dialog service that answers for
// nobody, both under that guard.
#include <gtest/gtest.h>

#include "app/DialogosSemJanela.h"
#include "app/SemJanelas.h"
#include "dialogs/Confirmacao.h"
#include "dialogs/Mensagens.h"
#include "os/Excecoes.h"
#include "ui/Dialogos.h"

namespace {

TEST(SemJanelas, RecusaJanelasVisiveisENaoAsDeMensagens) {
    std::vector<std::wstring> recusadas;
    {
        app::SemJanelas guarda([&](const std::wstring& classe) { recusadas.push_back(classe); });
        EXPECT_EQ(
            CreateWindowExW(0, L"STATIC", L"x", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
        EXPECT_NE(MessageBoxW(nullptr, L"ninguém vê", L"x", MB_OK), IDOK);  // returns at once, nothing shown
        // The hidden message-only windows of timers and COM are not for a person: they stay.
        HWND mensagens = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        EXPECT_NE(mensagens, nullptr);
        DestroyWindow(mensagens);
    }
    ASSERT_GE(recusadas.size(), 2u);
    EXPECT_EQ(recusadas[0], L"STATIC");
    // Gone with the object.
    HWND depois =
        CreateWindowExW(0, L"STATIC", L"x", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(depois, nullptr);
    DestroyWindow(depois);
}

TEST(DialogosSemJanela, RespondeOQueNaoMudaNadaSemAbrirJanela) {
    std::vector<std::wstring> recusadas;
    app::SemJanelas guarda([&](const std::wstring& classe) { recusadas.push_back(classe); });
    app::DialogosSemJanela semJanela;
    ui::TrocaDialogos troca(semJanela);

    EXPECT_EQ(dialogs::Pergunta(L"Os arquivos abaixo estão em uso", {L"Tentar novamente", L"Cancelar"}), L"Cancelar");
    EXPECT_EQ(dialogs::Pergunta(L"Você realmente deseja cancelar a instalação do Orvana 3?", {L"Sim", L"Não"}), L"Não");
    EXPECT_THROW(dialogs::MostraErro(L"Falha"), os::EAbort);
    dialogs::MostraInformacao(L"Processo concluído com sucesso.");
    ui::Aviso(L"aviso");
    EXPECT_EQ(ui::Dialogos().CaixaMensagem(L"Excluir o registro?", L"", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(ui::Dialogos().EscolhePasta(L"Pasta", L"C:\\"), std::nullopt);
    EXPECT_TRUE(recusadas.empty());
}

}  // namespace
