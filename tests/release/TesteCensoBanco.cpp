// The table census against the real Firebird 3 server that tools/firebird-inicia.sh starts for the
// tests, with the products' folders of empty databases it leaves under "bases".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "db/Conexao.h"
#include "os/Excecoes.h"
#include "release/CensoBanco.h"
#include "tests/db/ServidorFirebirdTeste.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::wstring> Ordenados(std::vector<std::wstring> nomes) {
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

class Censo : public ServidorFirebirdTeste {
protected:
    void SetUp() override {
        ServidorFirebirdTeste::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bases_ = Largo(bancos_) + L"/bases/";
        senhaLarga_ = Largo(senha_);
    }

    // Whether the server process holds the file open (it does while a connection is attached).
    bool ServidorComArquivoAberto(const std::wstring& arquivo) const {
        for (const auto& descritor : fs::directory_iterator("/proc/" + pidServidor_ + "/fd")) {
            std::error_code erro;
            if (fs::read_symlink(descritor.path(), erro) == fs::path(arquivo)) return true;
        }
        return false;
    }

    std::wstring bases_;
    std::wstring senhaLarga_;
};

TEST_F(Censo, ArquivoCandidatoNaOrdem) {
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"ProdutoA/"), bases_ + L"ProdutoA/Dadosadm.fdb");  // not DadosNfe
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"ProdutoB/"), bases_ + L"ProdutoB/DadosSEFAZ.fdb");
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"ProdutoC/"), std::nullopt);
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"Inexistente/"), std::nullopt);
}

TEST_F(Censo, TabelasEVisoesComLinhas) {
    const std::wstring arquivo = bases_ + L"ProdutoA/Dadosadm.fdb";
    auto resultado = release::CensoTabelas(Cliente(), arquivo, senhaLarga_);
    // The empty table is left out; the view counts its table's rows.
    EXPECT_EQ(Ordenados(resultado.comLinhas), (std::vector<std::wstring>{L"CLIENTE", L"V_CLIENTE"}));
    EXPECT_TRUE(resultado.naoContadas.empty());
    const std::wstring texto = release::TextoDoCenso(resultado);
    EXPECT_EQ(texto.size(), std::wstring(L"CLIENTE\rV_CLIENTE\r").size());
    EXPECT_NE(texto.find(L"CLIENTE\r"), std::wstring::npos);
    EXPECT_NE(texto.find(L"V_CLIENTE\r"), std::wstring::npos);

    // Detached at the end, so the file is free for the installers; an open connection shows that
    // the look at the server's open files sees it.
    EXPECT_FALSE(ServidorComArquivoAberto(arquivo));
    {
        db::Conexao aberta(Cliente(), L"localhost:" + arquivo, senhaLarga_);
        EXPECT_TRUE(ServidorComArquivoAberto(arquivo));
    }
}

TEST_F(Censo, NomesQueExigemAspasNaoSaoContados) {
    auto resultado = release::CensoTabelas(Cliente(), bases_ + L"ProdutoB/DadosSEFAZ.fdb", senhaLarga_);
    EXPECT_EQ(resultado.comLinhas, std::vector<std::wstring>{L"EVENTO"});
    EXPECT_EQ(Ordenados(resultado.naoContadas), (std::vector<std::wstring>{L"COM ESPACO", L"Minúscula"}));
    const std::wstring texto = release::TextoDoCenso(resultado);
    EXPECT_TRUE(texto.starts_with(L"EVENTO\r\rNão contadas (o nome exige aspas):\r"));
}

TEST_F(Censo, SenhaErradaNaoApareceNaMensagem) {
    const std::wstring errada = senhaLarga_ + L"X";
    try {
        release::CensoTabelas(Cliente(), bases_ + L"ProdutoA/Dadosadm.fdb", errada);
        ADD_FAILURE() << "sem erro";
    } catch (const os::Exception& e) {
        EXPECT_NE(e.Mensagem().find(L"Your user name and password are not defined"), std::wstring::npos) << e.what();
        EXPECT_EQ(e.Mensagem().find(errada), std::wstring::npos) << "a senha apareceu";
    }
}

TEST(NomeSemAspas, Regras) {
    const struct {
        std::wstring nome;
        bool semAspas;
    } casos[] = {{L"CLIENTE", true},
                 {L"V_CLIENTE2", true},
                 {L"A$B", true},
                 {L"", false},
                 {L"cliente", false},
                 {L"COM ESPACO", false},
                 {L"2TABELA", false},
                 {L"_X", false},
                 {L"AÇÃO", false},
                 {std::wstring(31, L'A'), true},
                 {std::wstring(32, L'A'), false}};
    for (const auto& caso : casos) EXPECT_EQ(release::NomeSemAspas(caso.nome), caso.semAspas);
}

}  // namespace
