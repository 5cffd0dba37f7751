// The small drive Q: that tools/disco-pequeno.sh gives the tests' prefix (1 MB): a copy that did not
// fit stops the run at once, leaves no partial file that a later run would take for done and never
// costs the old file; the look before a run counts each drive on its own, as the copies use it.
#include <windows.h>

#include <algorithm>

#include "install/Copia.h"
#include "install/PainelMotor.h"
#include "install/VerificacaoPrevia.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "tests/install/AmbienteRotinas.h"

namespace {

// The names in a folder, sorted.
std::vector<std::wstring> ArquivosEm(const std::wstring& pasta) {
    std::vector<std::wstring> nomes;
    WIN32_FIND_DATAW item;
    os::HandleBusca busca(FindFirstFileW((pasta + L"*").c_str(), &item));
    for (bool mais = static_cast<bool>(busca); mais; mais = FindNextFileW(busca.get(), &item))
        if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) nomes.push_back(item.cFileName);
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

class DiscoCheio : public AmbienteRotinas {
protected:
    DiscoCheio() {
        CriaArquivo(origem, std::string(400 * 1024, 'n'), HoraBase(5));
        CriaArquivo(pasta / L"Versao_Componentes\\Outro.bpl", std::string(400 * 1024, 'o'), HoraBase(5));
    }
    ~DiscoCheio() override {
        for (const std::wstring& nome : ArquivosEm(pastaDestino)) DeleteFileW((pastaDestino + nome).c_str());
        DeleteFileW(enchimento.c_str());
        RemoveDirectoryW(pastaDestino.c_str());
    }

    class PainelQueAnota : public install::PainelMotor {
    public:
        void MostraStatus(const std::wstring& sTexto) override { status.push_back(sTexto); }
        void RegistraNaoCopiado(const std::wstring& sDestino) override { naoCopiados.push_back(sDestino); }
        std::vector<std::wstring> status, naoCopiados;
    } painel;
    install::TrocaPainel troca{painel};

    const std::wstring origem = pasta / L"Versao_Componentes\\Componentes.bpl";
    const std::wstring pastaDestino = L"Q:\\Sistema " + std::to_wstring(GetCurrentProcessId()) + L"\\";
    const std::wstring destino = pastaDestino + L"Componentes.bpl";
    const std::wstring enchimento = L"Q:\\enchimento" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(DiscoCheio, DiscoCheioParaACopiaDeUmaVezENaoDeixaArquivoPelaMetade) {
    ASSERT_TRUE(os::PastaExiste(L"Q:\\")) << "a unidade pequena dos testes não foi montada";
    GravaBytes(enchimento, std::string(700 * 1024, 'e'));  // neither file fits beside it
    EXPECT_THROW(install::CopiaPasta(pasta / L"Versao_Componentes\\", pastaDestino, L"", L"", false, L""), os::EAbort);

    EXPECT_TRUE(ArquivosEm(pastaDestino).empty());  // neither file, nor any temporary copy
    EXPECT_TRUE(pausas.empty()) << "a full disk is not retried through the batch";
    EXPECT_EQ(std::count_if(dialogos.exibidas.begin(), dialogos.exibidas.end(),
                            [](const ExibicaoRegistrada& e) { return e.tipo == ExibicaoRegistrada::Tipo::Caixa; }),
              0)
        << "no box per file";
    EXPECT_TRUE(painel.naoCopiados.empty()) << "the run stops: there is no ending to name files in";
    // One message for the run, naming the drive and what it has free; the second file is not tried.
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].titulo, L"Erro");
    const std::wstring livres = install::TextoDeTamanho(install::EspacoLivre(L"Q:\\").value_or(0), false);
    EXPECT_EQ(dialogos.mensagens[0].texto.rfind(L"A unidade Q: ficou sem espaço durante a instalação (" + livres +
                                                    L" livres), ao copiar " + pastaDestino,
                                                0),
              0u)
        << dialogos.mensagens[0].texto;

    // Space again: the next run copies both whole.
    DeleteFileW(enchimento.c_str());
    install::CopiaPasta(pasta / L"Versao_Componentes\\", pastaDestino, L"", L"", false, L"");
    EXPECT_EQ(LeBytes(destino), LeBytes(origem));
    EXPECT_EQ(HoraDe(destino), HoraBase(5));
    EXPECT_EQ(ArquivosEm(pastaDestino), (std::vector<std::wstring>{L"Componentes.bpl", L"Outro.bpl"}));
}

TEST_F(DiscoCheio, ArquivoAntigoFicaInteiroQuandoONovoNaoCabe) {
    ASSERT_TRUE(os::PastaExiste(L"Q:\\")) << "a unidade pequena dos testes não foi montada";
    CriaArquivo(destino, std::string(200 * 1024, 'a'));
    GravaBytes(enchimento, std::string(500 * 1024, 'e'));
    EXPECT_THROW(install::CopiaArquivo(origem, destino, L"", L""), os::EAbort);
    EXPECT_EQ(LeBytes(destino), std::string(200 * 1024, 'a'));
    EXPECT_EQ(ArquivosEm(pastaDestino), std::vector<std::wstring>{L"Componentes.bpl"});
    EXPECT_EQ(dialogos.mensagens.size(), 1u);
}

// The look before the run counts what each drive gets: a replaced file only by what it adds over the
// old one, plus the largest replaced file as room for its new copy beside the old; the other drive's
// files (the system's on the test folder's drive, the backups on Q:) count on their own drive only.
TEST_F(DiscoCheio, EspacoContadoPorUnidade) {
    ASSERT_TRUE(os::PastaExiste(L"Q:\\")) << "a unidade pequena dos testes não foi montada";
    // Two files of 300 KB on Q: that an update replaces with files of 320 KB each: 40 KB more, and
    // 300 KB beside the old file while one is put in place. Counted whole (640 KB) they would not fit.
    const std::wstring atualizacao = pasta / L"atualizacao\\";
    for (const wchar_t* nome : {L"a.bpl", L"b.bpl"}) {
        CriaArquivo(pastaDestino + nome, std::string(300 * 1024, 'v'));
        CriaArquivo(atualizacao + nome, std::string(320 * 1024, 'n'), HoraBase(5));
    }
    // The backup of a folder of 700 KB onto Q: (it holds 600 KB now), beside a system copy of a small
    // file on the test folder's drive.
    CriaArquivo(pasta / L"sistema\\Sistema.exe", "s", HoraBase(5));
    CriaArquivo(pasta / L"grande\\Grande.bpl", std::string(700 * 1024, 'g'), HoraBase(5));
    const unsigned long long livre = install::EspacoLivre(L"Q:\\").value_or(0);
    ASSERT_GT(livre, 340u * 1024);
    ASSERT_LT(livre, 640u * 1024);

    const install::PastaPrevista sistema{pasta / L"sistema\\", pasta / L"destino\\", false, L""};
    const install::PastaPrevista substituicao{atualizacao, pastaDestino, false, L""};
    const install::PastaPrevista backup{pasta / L"grande\\", pastaDestino + L"Backup\\", false, L""};

    const install::Previsao cabe = install::VerificaAntesDaExecucao(pasta / L"Arquivos\\", {sistema, substituicao});
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_EQ(painel.status, std::vector<std::wstring>{L"Verificando arquivos antes da instalação..."});
    ASSERT_EQ(cabe.unidades.size(), 2u);
    EXPECT_EQ(cabe.unidades[1].sUnidade, L"Q:\\");
    EXPECT_EQ(cabe.unidades[1].Necessario(), (40u + 300u) * 1024);
    EXPECT_EQ(cabe.iBytes, 640u * 1024 + 1);  // the progress still weighs every byte written

    EXPECT_THROW(install::VerificaAntesDaExecucao(pasta / L"Arquivos\\", {sistema, backup}), os::EAbort);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].texto, L"Não há espaço suficiente em disco para a instalação.\r"
                                           L"Na unidade Q: são necessários 700 KB e há " +
                                               install::TextoDeTamanho(livre, false) +
                                               L" livres.\rLibere espaço e tente novamente.");

    // What was accepted really fits: the copies of the update go through.
    install::CopiaPasta(atualizacao, pastaDestino, L"", L"", false, L"");
    EXPECT_EQ(LeBytes(pastaDestino + L"b.bpl"), std::string(320 * 1024, 'n'));
    EXPECT_EQ(dialogos.mensagens.size(), 1u);
}

TEST(Espaco, UnidadesETamanhosNasMensagens) {
    EXPECT_EQ(install::UnidadeDe(L"Q:\\nao\\existe\\ainda\\"), L"Q:\\");
    EXPECT_EQ(install::NomeDaUnidade(L"Q:\\"), L"Q:");
    EXPECT_EQ(install::NomeDaUnidade(L"\\\\srv\\dados\\"), L"\\\\srv\\dados\\");
    struct Caso {
        unsigned long long bytes;
        bool paraCima;
        const wchar_t* texto;
    };
    const Caso casos[] = {
        {0, true, L"0 KB"},
        {1, true, L"1 KB"},
        {1, false, L"0 KB"},
        {(10ull << 20) - 1, true, L"10240 KB"},
        {10ull << 20, false, L"10 MB"},
        {(10ull << 20) + 1, true, L"11 MB"},
        {(10ull << 20) + 1, false, L"10 MB"},
        {5ull << 40, true, L"5242880 MB"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(install::TextoDeTamanho(caso.bytes, caso.paraCima), caso.texto) << caso.bytes << " " << caso.paraCima;
}

}  // namespace
