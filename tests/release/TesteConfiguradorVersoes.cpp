// The tab "Configurador de Versões" of the engine form: its grid driven through the window's
// messages, the file it saves, what it refuses, and the census's messages without a database.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "dialogs/FmPergunta.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "release/janelas/ColunasConfigVersoes.h"
#include "release/janelas/FmInstalador.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"

namespace {

using release::Campo;

class ConfiguradorVersoes : public ::testing::Test {
protected:
    ConfiguradorVersoes() {
        CreateDirectoryW((pasta / L"Bases").c_str(), nullptr);
        for (const wchar_t* produto : {L"Orvana", L"Atacado"})
            CreateDirectoryW((pasta / L"Bases\\" + produto).c_str(), nullptr);
        form.Locais = {arquivo, pasta / L"Bases\\", L"\\\\srv\\compilado\\Instalador Orvana3\\",
                       [] { return std::wstring(L"senha-de-teste"); }};
    }

    // The program's own message dialog answered with OK; its text is kept.
    void EsperaMensagem() {
        dialogos.respostasModais.push_back([this](ui::Form& caixa) {
            mensagens.push_back(static_cast<dialogs::TfmPergunta&>(caixa).TextoParaCopiar());
            return ClicaBotao(caixa, L"OK");
        });
    }
    void Tecla(HWND janela, UINT tecla) { SendMessageW(janela, WM_KEYDOWN, tecla, 0); }
    HWND Lista() const { return form.DBGrid1.JanelaLista(); }
    const release::Configuracao& Linha(size_t i) const { return form.JvMdConfiguracoes.Linhas().at(i); }
    int Coluna(Campo campo) const { return static_cast<int>(release::janelas::IndiceColuna(campo)); }
    void VaiParaColuna(Campo campo) {
        Tecla(Lista(), VK_HOME);
        for (int i = 0; i < Coluna(campo); ++i) Tecla(Lista(), VK_TAB);
    }

    PastaTeste pasta;
    std::wstring arquivo = pasta / L"_ConfigVersoes.ini";
    DialogosRoteirizados dialogos;
    std::vector<std::wstring> mensagens;
    release::janelas::TfmInstalador form;
};

TEST_F(ConfiguradorVersoes, GradePorMensagensESalvamento) {
    form.CarregaConfigVersoes();  // no file yet: an empty table
    EXPECT_EQ(form.JvMdConfiguracoes.RecordCount(), 0);
    EXPECT_EQ(form.DBGrid1.Colunas()[static_cast<size_t>(Coluna(Campo::Produto))].opcoes,
              (std::vector<std::wstring>{L"Atacado", L"Orvana"}));
    form.Show();
    ASSERT_NE(Lista(), nullptr);
    EXPECT_EQ(SendMessageW(Lista(), LVM_GETITEMCOUNT, 0, 0), 0);

    // Insert adds a row; Enter opens the text box, Enter stores what was typed.
    Tecla(Lista(), VK_INSERT);
    EXPECT_EQ(SendMessageW(Lista(), LVM_GETITEMCOUNT, 0, 0), 1);
    Tecla(Lista(), VK_RETURN);
    HWND editor = form.DBGrid1.JanelaEditor();
    ASSERT_NE(editor, nullptr);
    SetWindowTextW(editor, L"Orvana Completo.exe");
    Tecla(editor, VK_RETURN);
    EXPECT_EQ(form.DBGrid1.JanelaEditor(), nullptr);
    EXPECT_EQ(Linha(0)[Campo::Descricao], L"Orvana Completo.exe");
    wchar_t celula[64] = L"";
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = celula;
    item.cchTextMax = 64;
    SendMessageW(Lista(), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(celula, L"Orvana Completo.exe");  // the list shows the table

    // The product chosen from the drop-down, with the arrows in its open list.
    VaiParaColuna(Campo::Produto);
    Tecla(Lista(), VK_RETURN);
    HWND lista = form.DBGrid1.JanelaEditor();
    ASSERT_NE(lista, nullptr);
    wchar_t classe[32] = L"";
    GetClassNameW(lista, classe, 32);
    EXPECT_STREQ(classe, L"ComboBox");
    SendMessageW(lista, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(lista, &info));
    Tecla(info.hwndItem, VK_DOWN);
    Tecla(info.hwndItem, VK_DOWN);
    Tecla(info.hwndItem, VK_RETURN);
    EXPECT_EQ(Linha(0)[Campo::Produto], L"Orvana");

    // A customer typed into the drop-down: it offers, it does not restrict.
    VaiParaColuna(Campo::bplEspecifica);
    SendMessageW(Lista(), WM_CHAR, L'A', 0);  // typing opens the editor
    ASSERT_NE(form.DBGrid1.JanelaEditor(), nullptr);
    GetComboBoxInfo(form.DBGrid1.JanelaEditor(), &info);
    SetWindowTextW(info.hwndItem, L"Atacadao_Central");
    Tecla(info.hwndItem, VK_TAB);  // stores and moves on
    EXPECT_EQ(Linha(0)[Campo::bplEspecifica], L"Atacadao_Central");
    EXPECT_EQ(form.DBGrid1.ColunaAtual(), Coluna(Campo::bplEspecifica) + 1);

    // "n" in NFe follows the S/N rule; Esc drops an edit that was not stored.
    VaiParaColuna(Campo::NFe);
    SendMessageW(Lista(), WM_CHAR, L'n', 0);
    Tecla(form.DBGrid1.JanelaEditor(), VK_RETURN);
    EXPECT_EQ(Linha(0)[Campo::NFe], L"N");
    SendMessageW(Lista(), WM_CHAR, L's', 0);
    Tecla(form.DBGrid1.JanelaEditor(), VK_ESCAPE);
    EXPECT_EQ(Linha(0)[Campo::NFe], L"N");

    // Insert, then Delete with its question: "No" keeps the row, "Yes" removes it.
    Tecla(Lista(), VK_INSERT);
    EXPECT_EQ(form.JvMdConfiguracoes.RecordCount(), 2);
    dialogos.respostasCaixa = {IDNO, IDYES};
    Tecla(Lista(), VK_DELETE);
    EXPECT_EQ(form.JvMdConfiguracoes.RecordCount(), 2);
    Tecla(Lista(), VK_DELETE);
    EXPECT_EQ(form.JvMdConfiguracoes.RecordCount(), 1);
    EXPECT_EQ(SendMessageW(Lista(), LVM_GETITEMCOUNT, 0, 0), 1);
    ASSERT_EQ(dialogos.Textos(), (std::vector<std::wstring>{L"Excluir o registro?", L"Excluir o registro?"}));

    EsperaMensagem();
    SendMessageW(form.BtSalvar.Janela(), BM_CLICK, 0, 0);
    EXPECT_EQ(mensagens, std::vector<std::wstring>{L"Configurações salvas com sucesso."});

    const std::string bytes = LeBytes(arquivo);
    EXPECT_TRUE(bytes.starts_with("[Orvana Completo.exe]\r\nProduto=Orvana\r\nAdd=\\BaseVazia\r\n")) << bytes;
    EXPECT_NE(bytes.find("\r\nAdd=\\SAT\r\nremove=\\NFe\r\nAdd=\\NFSe\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nAdd=\\BPL_Atacadao_Central\r\nremove=\\BPL_Posto_Estrela_do_Sul\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nremove=\\BPL_Materiais_Eletricos_Luz\r\nAdd=\\BPL_Atacadao_Central\r\n"),
              std::string::npos);
    EXPECT_TRUE(
        bytes.ends_with("\r\nAdd=\\Cupom\r\nCopiar=\\\\srv\\compilado\\Instalador Orvana3\\Orvana\\Orvana "
                        "Completo.exe\r\nCopiar=\r\nCopiar=\r\n"));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 55);
    EXPECT_EQ(bytes.find('\xEF'), std::string::npos);  // no byte-order mark, ANSI text

    // Loaded again, the grid shows the same row.
    form.CarregaConfigVersoes();
    ASSERT_EQ(form.JvMdConfiguracoes.RecordCount(), 1);
    EXPECT_EQ(Linha(0)[Campo::bplEspecifica], L"Atacadao_Central");
    EXPECT_EQ(SendMessageW(Lista(), LVM_GETITEMCOUNT, 0, 0), 1);
}

TEST_F(ConfiguradorVersoes, SalvarRecusaSemPerderOArquivo) {
    GravaBytes(arquivo, "[Antiga.exe]\r\n");
    form.CarregaConfigVersoes();
    form.JvMdConfiguracoes.SetText(static_cast<int>(Campo::Descricao), L"Nova \x4E2D.exe");  // not in the code page

    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::wstring trecho;
    } casos[] = {
        {"caractere fora da página de código", [] {}, L"a linha 1, coluna \"Descrição\""},
        {"arquivo somente leitura",
         [&] {
             form.JvMdConfiguracoes.SetText(static_cast<int>(Campo::Descricao), L"Nova.exe");
             SetFileAttributesW(arquivo.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         arquivo},
        {"servidor de compilação vazio",
         [&] {
             SetFileAttributesW(arquivo.c_str(), FILE_ATTRIBUTE_NORMAL);
             form.JvMdConfiguracoes.SetCompartilhamento(L"");
         },
         L"sServidorCompilacao"},
    };
    for (auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        mensagens.clear();
        EsperaMensagem();
        EXPECT_THROW(form.BtSalvarClick(), os::EAbort);
        ASSERT_EQ(mensagens.size(), 1u);  // the error, and no success message
        EXPECT_NE(mensagens[0].find(caso.trecho), std::wstring::npos) << os::ParaUtf8(mensagens[0]);
        EXPECT_EQ(LeBytes(arquivo), "[Antiga.exe]\r\n");
        WIN32_FIND_DATAW item;
        HANDLE busca = FindFirstFileW((pasta / L"*.tmp").c_str(), &item);
        EXPECT_EQ(busca, INVALID_HANDLE_VALUE) << "ficou um arquivo temporário";
        if (busca != INVALID_HANDLE_VALUE) FindClose(busca);
    }
}

TEST_F(ConfiguradorVersoes, FalhasDeCargaECensoSemBanco) {
    GravaBytes(arquivo, "[A]\r\nProduto=Orvana\r\n[B]\r\nAdd=\\Inexistente\r\n[C]\r\n");
    EsperaMensagem();
    EXPECT_THROW(form.CarregaConfigVersoes(), os::EAbort);
    EXPECT_EQ(mensagens, std::vector<std::wstring>{L"Falha ao carregar Add=\\Inexistente"});
    EXPECT_EQ(form.JvMdConfiguracoes.RecordCount(), 2);  // the rows read so far stay

    // The product has no database file: a plain message, and no database is opened.
    form.JvMdConfiguracoes.Move(0);
    form.Button1Click();
    EXPECT_EQ(dialogos.Textos(), std::vector<std::wstring>{L"Base de dados não encontrada"});

    // No folder of empty databases: the system's error, before the file is read.
    form.Locais.sPastaBasesVazias = pasta / L"Nao existe\\";
    EXPECT_THROW(form.CarregaConfigVersoes(), os::Exception);
    EXPECT_EQ(form.JvMdConfiguracoes.RecordCount(), 0);
}

}  // namespace
