// The database client against a real Firebird 3 server on 127.0.0.1:3050, started for these
// tests by tools/firebird-inicia.sh with the databases and the password that it leaves in the
// folder named by ORVANA_FIREBIRD_TESTE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "base/Configuracoes.h"
#include "db/Consulta.h"
#include "db/Repositorio.h"
#include "os/Excecoes.h"
#include "tests/comum/VariavelAmbiente.h"
#include "tests/db/ServidorFirebirdTeste.h"

namespace {

namespace fs = std::filesystem;

// A folder standing for the installer's own, removed afterwards.
class PastaPrograma {
public:
    PastaPrograma() {
        std::string modelo = (fs::temp_directory_path() / "orvana-programa.XXXXXX").string();
        caminho_ = mkdtemp(modelo.data());
    }
    ~PastaPrograma() { fs::remove_all(caminho_); }
    void GravaArqCam(const std::string& conteudo) const { std::ofstream(caminho_ / "arqcam.ini") << conteudo; }
    std::wstring Caminho() const { return Largo(caminho_.string()) + L"/"; }

private:
    fs::path caminho_;
};

class Firebird : public ServidorFirebirdTeste {
protected:
    std::string Banco(const std::string& arquivo, const std::string& servidor = "localhost") const {
        return servidor + ":" + bancos_ + "/" + arquivo;
    }
};

TEST_F(Firebird, RepositorioGravadoNaTabelaEa) {
    EXPECT_EQ(db::LeRepositorio(Cliente(), Largo(Banco("repositorio.fdb")), Largo(senha_)),
              L"C:\\Norvik\\Repositório\\");

    // The wizard's probe: first line of arqcam.ini beside the program, password from sSenhaBanco.
    PastaPrograma programa;
    programa.GravaArqCam(Banco("repositorio.fdb") + "\r\nlocalhost:/outro/dadosNPV.fdb\r\n");
    VariavelAmbiente senha("ORVANA_SENHA_BANCO", senha_);
    EXPECT_EQ(db::ProcuraRepositorio(programa.Caminho(), base::SenhaBanco), L"C:\\Norvik\\Repositório\\");
}

TEST_F(Firebird, TabelaSemRepositorioNaoDaNada) {
    EXPECT_EQ(db::LeRepositorio(Cliente(), Largo(Banco("vazia.fdb")), Largo(senha_)), std::nullopt);

    PastaPrograma programa;
    programa.GravaArqCam(Banco("vazia.fdb") + "\r\n");
    VariavelAmbiente senha("ORVANA_SENHA_BANCO", senha_);
    EXPECT_EQ(db::ProcuraRepositorio(programa.Caminho(), base::SenhaBanco), L"");
}

TEST_F(Firebird, FalhasLancamErroQueASondagemEngole) {
    struct Caso {
        const char* nome;
        std::string banco;
        std::string senha;
        std::wstring trecho;  // of the client's own text
    };
    const Caso casos[] = {
        {"sem tabela ea", Banco("semtabela.fdb"), senha_, L"Table unknown\r\nEA"},
        {"senha errada", Banco("repositorio.fdb"), senha_ + "X", L"Your user name and password are not defined"},
        {"servidor inalcançável", Banco("repositorio.fdb", "localhost/3059"), senha_,
         L"Unable to complete network request to host \"localhost\""},
        {"banco inexistente", Banco("nao-existe.fdb"), senha_, L"I/O error during \"open\" operation"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        try {
            db::LeRepositorio(Cliente(), Largo(caso.banco), Largo(caso.senha));
            ADD_FAILURE() << "sem erro";
        } catch (const os::Exception& e) {
            EXPECT_NE(e.Mensagem().find(caso.trecho), std::wstring::npos) << e.what();
            EXPECT_EQ(e.Mensagem().find(Largo(caso.senha)), std::wstring::npos) << "a senha apareceu";
        }

        PastaPrograma programa;
        programa.GravaArqCam(caso.banco + "\r\n");
        VariavelAmbiente senha("ORVANA_SENHA_BANCO", caso.senha);
        EXPECT_EQ(db::ProcuraRepositorio(programa.Caminho(), base::SenhaBanco), L"");
    }
}

TEST_F(Firebird, SondagemSemArqCamOuSemSenhaNaoDaNada) {
    PastaPrograma programa;
    VariavelAmbiente senha("ORVANA_SENHA_BANCO", senha_);
    EXPECT_EQ(db::ProcuraRepositorio(programa.Caminho(), base::SenhaBanco), L"");  // no arqcam.ini
    programa.GravaArqCam("");
    EXPECT_EQ(db::ProcuraRepositorio(programa.Caminho(), base::SenhaBanco), L"");  // an empty one
}

TEST_F(Firebird, SenhaQueACompilacaoLevaAchaORepositorio) {
    // A customer site: no secret store entry, no variable; this build carries the password.
    PastaPrograma programa;
    programa.GravaArqCam(Banco("repositorio.fdb") + "\r\n");
    VariavelAmbiente semSenha("ORVANA_SENHA_BANCO", std::nullopt);
    EXPECT_EQ(db::ProcuraRepositorio(programa.Caminho(), base::SenhaBanco), L"C:\\Norvik\\Repositório\\");

    // The variable still wins over what the build carries.
    VariavelAmbiente outraSenha("ORVANA_SENHA_BANCO", senha_ + "X");
    EXPECT_EQ(db::ProcuraRepositorio(programa.Caminho(), base::SenhaBanco), L"");
}

TEST_F(Firebird, ConsultaLeLinhasComoTextoENumero) {
    db::Conexao conexao(Cliente(), Largo(Banco("repositorio.fdb")), Largo(senha_));
    {
        db::Consulta consulta(conexao, L"select codigo, nome, preco from produto order by codigo");
        EXPECT_THROW(consulta.Texto(0), os::Exception);  // before the first row
        ASSERT_TRUE(consulta.Proxima());
        EXPECT_EQ(consulta.Texto(0), L"1");
        EXPECT_EQ(consulta.Texto(L"Nome"), L"Caneta");  // CHAR(10) without its padding
        EXPECT_EQ(consulta.Texto(2), L"-0.05");
        EXPECT_EQ(consulta.Inteiro(0), 1);
        EXPECT_THROW(consulta.Inteiro(2), os::Exception);  // a fixed-point column is no integer
        ASSERT_TRUE(consulta.Proxima());
        EXPECT_EQ(consulta.Texto(L"NOME"), L"Lápis");
        EXPECT_EQ(consulta.Texto(L"PRECO"), L"12.50");
        EXPECT_FALSE(consulta.Proxima());
        EXPECT_FALSE(consulta.Proxima());
    }
    {
        db::Consulta contagem(conexao, L"Select count(*) from PRODUTO");
        ASSERT_TRUE(contagem.Proxima());
        EXPECT_EQ(contagem.Inteiro(0), 2);
    }
    {
        // The table census' statement: every user table, read by column name among columns of
        // types (BLOB) that are never read.
        db::Consulta tabelas(conexao, L"Select * from RDB$RELATIONS  where RDB$RELATION_NAME not containing '$'");
        std::set<std::wstring> nomes;
        while (tabelas.Proxima()) nomes.insert(tabelas.Texto(L"RDB$RELATION_NAME"));
        EXPECT_EQ(nomes, (std::set<std::wstring>{L"EA", L"PRODUTO"}));
    }
    EXPECT_THROW(db::Consulta(conexao, L"delete from produto"), os::Exception);  // no SELECT: not run
    db::Consulta restantes(conexao, L"select count(*) from produto");
    ASSERT_TRUE(restantes.Proxima());
    EXPECT_EQ(restantes.Inteiro(0), 2);
}

TEST_F(Firebird, Bigint64BitsDeBancoDeDialeto3) {
    db::Conexao conexao(Cliente(), Largo(Banco("dialeto3.fdb")), Largo(senha_));
    db::Consulta consulta(conexao, L"select valor from saldo");
    ASSERT_TRUE(consulta.Proxima());
    EXPECT_EQ(consulta.Inteiro(0), 5000000000);
    EXPECT_EQ(consulta.Texto(0), L"5000000000");
}

}  // namespace
