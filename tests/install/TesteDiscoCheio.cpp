// Copies onto a full drive: the 1-MB drive Q: that tools/disco-pequeno.sh gives the tests' prefix.
// A copy that did not fit leaves no partial file that a later run would take for done, and never
// costs the old file.
#include <windows.h>

#include "install/Copia.h"
#include "install/PainelMotor.h"
#include "os/Arquivos.h"
#include "tests/install/AmbienteRotinas.h"

namespace {

class DiscoCheio : public AmbienteRotinas {
protected:
    DiscoCheio() { CriaArquivo(origem, std::string(700 * 1024, 'n'), HoraBase(5)); }
    ~DiscoCheio() override {
        DeleteFileW(destino.c_str());
        DeleteFileW(enchimento.c_str());
        RemoveDirectoryW(pastaDestino.c_str());
    }

    class PainelQueAnota : public PainelMotor {
    public:
        std::wstring PastaSistema() const override { return {}; }
        std::wstring RaizBackup() const override { return {}; }
        void MostraStatus(const std::wstring&) override {}
        void RegistraNaoCopiado(const std::wstring& sDestino) override { naoCopiados.push_back(sDestino); }
        std::vector<std::wstring> naoCopiados;
    } painel;
    TrocaPainel troca{painel};

    const std::wstring origem = pasta / L"Versao_Componentes\\Componentes.bpl";
    const std::wstring pastaDestino = L"Q:\\Sistema " + std::to_wstring(GetCurrentProcessId()) + L"\\";
    const std::wstring destino = pastaDestino + L"Componentes.bpl";
    const std::wstring enchimento = L"Q:\\enchimento" + std::to_wstring(GetCurrentProcessId());

    // The files in the destination folder: a temporary of any name would show here.
    std::vector<std::wstring> NoDestino() const {
        return os::PastaExiste(pastaDestino) ? os::ArquivosDaPasta(pastaDestino, L"*") : std::vector<std::wstring>{};
    }
};

TEST_F(DiscoCheio, CopiaQueNaoCoubeNaoDeixaArquivoPelaMetadeEORepeteDepois) {
    ASSERT_TRUE(os::PastaExiste(L"Q:\\")) << "a unidade pequena dos testes não foi montada";
    GravaBytes(enchimento, std::string(500 * 1024, 'e'));
    CopiaPasta(pasta / L"Versao_Componentes\\", pastaDestino, L"", L"", false, L"");

    EXPECT_FALSE(Existe(destino));
    EXPECT_TRUE(NoDestino().empty());
    EXPECT_TRUE(pausas.empty()) << "a full disk is not retried through the batch";
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].texto.rfind(L" Não foi possível copiar arquivo ", 0), 0u);
    EXPECT_EQ(painel.naoCopiados, std::vector<std::wstring>{destino});

    // Space again: the next run copies it whole.
    DeleteFileW(enchimento.c_str());
    CopiaPasta(pasta / L"Versao_Componentes\\", pastaDestino, L"", L"", false, L"");
    EXPECT_EQ(LeBytes(destino), LeBytes(origem));
    EXPECT_EQ(HoraDe(destino), HoraBase(5));
}

TEST_F(DiscoCheio, ArquivoAntigoFicaInteiroQuandoONovoNaoCabe) {
    ASSERT_TRUE(os::PastaExiste(L"Q:\\")) << "a unidade pequena dos testes não foi montada";
    CriaArquivo(destino, std::string(200 * 1024, 'a'));
    GravaBytes(enchimento, std::string(400 * 1024, 'e'));
    CopiaArquivo(origem, destino, L"", L"");
    EXPECT_EQ(LeBytes(destino), std::string(200 * 1024, 'a'));
    EXPECT_EQ(NoDestino(), std::vector<std::wstring>{L"Componentes.bpl"});
    EXPECT_EQ(painel.naoCopiados, std::vector<std::wstring>{destino});
}

}  // namespace
