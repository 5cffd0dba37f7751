// The table census against the real Firebird 3 server that tools/firebird-inicia.sh starts for the
// tests, with the products' folders of empty databases it leaves under "bases".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "db/Conexao.h"
#include "os/Excecoes.h"
#include "release/CensoBanco.h"

namespace {

namespace fs = std::filesystem;

std::string LeArquivo(const fs::path& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

std::wstring Largo(const std::string& texto) { return std::wstring(texto.begin(), texto.end()); }

std::vector<std::wstring> Ordenados(std::vector<std::wstring> nomes) {
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

class Censo : public ::testing::Test {
protected:
    void SetUp() override {
        const char* estado = std::getenv("ORVANA_FIREBIRD_TESTE");
        if (!estado || !fs::exists(fs::path(estado) / "bancos")) {
            if (!fs::exists("/usr/sbin/firebird")) GTEST_SKIP() << "Firebird 3 não está instalado";
            FAIL() << "o servidor de testes não foi iniciado (tools/firebird-inicia.sh)";
        }
        std::string bancos = LeArquivo(fs::path(estado) / "bancos");
        bancos.erase(bancos.find_last_not_of('\n') + 1);
        bases_ = Largo(bancos) + L"/bases/";
        senha_ = Largo(LeArquivo(fs::path(estado) / "senha"));
        pidServidor_ = LeArquivo(fs::path(estado) / "pid");
        pidServidor_.erase(pidServidor_.find_last_not_of('\n') + 1);
    }
    static const db::ClienteFirebird& Cliente() { return db::ClienteFirebird::Carrega(L""); }

    // Whether the server process holds the file open (it does while a connection is attached).
    bool ServidorComArquivoAberto(const std::wstring& arquivo) const {
        for (const auto& descritor : fs::directory_iterator("/proc/" + pidServidor_ + "/fd")) {
            std::error_code erro;
            if (fs::read_symlink(descritor.path(), erro) == fs::path(arquivo)) return true;
        }
        return false;
    }

    std::wstring bases_;
    std::wstring senha_;
    std::string pidServidor_;
};

TEST_F(Censo, ArquivoCandidatoNaOrdem) {
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"ProdutoA/"), bases_ + L"ProdutoA/Dadosadm.fdb");  // not DadosNfe
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"ProdutoB/"), bases_ + L"ProdutoB/DadosSEFAZ.fdb");
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"ProdutoC/"), std::nullopt);
    EXPECT_EQ(release::BancoDoProduto(bases_ + L"Inexistente/"), std::nullopt);
}

TEST_F(Censo, TabelasEVisoesComLinhas) {
    const std::wstring arquivo = bases_ + L"ProdutoA/Dadosadm.fdb";
    auto resultado = release::CensoTabelas(Cliente(), arquivo, senha_);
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
        db::Conexao aberta(Cliente(), L"localhost:" + arquivo, senha_);
        EXPECT_TRUE(ServidorComArquivoAberto(arquivo));
    }
}

TEST_F(Censo, NomesQueExigemAspasNaoSaoContados) {
    auto resultado = release::CensoTabelas(Cliente(), bases_ + L"ProdutoB/DadosSEFAZ.fdb", senha_);
    EXPECT_EQ(resultado.comLinhas, std::vector<std::wstring>{L"EVENTO"});
    EXPECT_EQ(Ordenados(resultado.naoContadas), (std::vector<std::wstring>{L"COM ESPACO", L"Minúscula"}));
    const std::wstring texto = release::TextoDoCenso(resultado);
    EXPECT_TRUE(texto.starts_with(L"EVENTO\r\rNão contadas (o nome exige aspas):\r"));
}

TEST_F(Censo, SenhaErradaNaoApareceNaMensagem) {
    const std::wstring errada = senha_ + L"X";
    try {
        release::CensoTabelas(Cliente(), bases_ + L"ProdutoA/Dadosadm.fdb", errada);
        ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_NE(e.Mensagem().find(L"Your user name and password are not defined"), std::wstring::npos) << e.what();
        EXPECT_EQ(e.Mensagem().find(errada), std::wstring::npos) << "a senha apareceu";
    }
}

TEST(NomeSemAspas, Regras) {
    const struct {
        std::wstring nome;
        bool semAspas;
    } casos[] = {{L"CLIENTE", true},  {L"V_CLIENTE2", true}, {L"A$B", true},          {L"", false},
                 {L"cliente", false}, {L"COM ESPACO", false}, {L"2TABELA", false},    {L"_X", false},
                 {L"AÇÃO", false},    {std::wstring(31, L'A'), true}, {std::wstring(32, L'A'), false}};
    for (const auto& caso : casos) EXPECT_EQ(release::NomeSemAspas(caso.nome), caso.semAspas);
}

}  // namespace
