// What the copies do when the file system says no: a locked destination goes through the batch
// fallback, and folder copies report and abort on errors.
#include <windows.h>

#include "install/Copia.h"
#include "install/PainelMotor.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "tests/install/AmbienteRotinas.h"

namespace {

class CopiaComFalhas : public AmbienteRotinas {
protected:
    CopiaComFalhas() {
        CriaArquivo(origem, "novo", HoraBase(5));
        CriaArquivo(destino, "antigo");
    }
    ~CopiaComFalhas() override { DeleteFileW(batch.c_str()); }

    // The destination opened without sharing: the system copy fails on it for as long as it stays.
    void TravaDestino() {
        trava.reset(CreateFileW(destino.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(trava);
    }

    const std::wstring nome = L"travado_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    const std::wstring origem = pasta / (L"origem\\" + nome);
    const std::wstring destino = pasta / (L"destino\\" + nome);
    // Left beside the program as a record of the fallback.
    const std::wstring batch = os::PastaDoPrograma() + L"Copia" + nome + L".bat";
    os::HandleKernel trava;
};

TEST_F(CopiaComFalhas, DestinoTravadoECopiadoPeloBatchQuandoLiberado) {
    TravaDestino();
    aoPausar = [this](unsigned) { trava.reset(); };  // released during the pause before the batch
    install::CopiaArquivo(origem, destino, L"", L"");
    EXPECT_EQ(LeBytes(destino), "novo");
    EXPECT_EQ(HoraDe(destino), HoraBase(5));
    EXPECT_EQ(LeBytes(batch), "Copy \"" + os::ParaUtf8(origem) + "\" \"" + os::ParaUtf8(destino) + "\" /Y\r\n");
    EXPECT_EQ(pausas, std::vector<unsigned>{1000});  // the copy had already landed at the first look
    EXPECT_TRUE(dialogos.exibidas.empty());
}

// The batch was waited for: one look at the destination after it ends, no pauses waiting for a
// copy that nothing is making.
TEST_F(CopiaComFalhas, DestinoSempreTravadoAvisaLogoDepoisDoBatch) {
    TravaDestino();
    install::CopiaArquivo(origem, destino, L"", L"");
    trava.reset();
    EXPECT_EQ(LeBytes(destino), "antigo");
    EXPECT_EQ(LeBytes(batch), "Copy \"" + os::ParaUtf8(origem) + "\" \"" + os::ParaUtf8(destino) + "\" /Y\r\n");
    EXPECT_EQ(pausas, std::vector<unsigned>{1000});  // the one before the batch
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].texto, L" Não foi possível copiar arquivo \r de: " + origem + L"\r para: " +
                                              destino + L"\r Favor entrar em contato com o suporte técnico.");
    EXPECT_EQ(dialogos.exibidas[0].flags, unsigned(MB_OK | MB_ICONWARNING));
}

// The first pass gives up on a file held through all its tries and the batch; the pause before the
// second pass lets it go, and the second pass copies it. That pass is clean: there is no third.
TEST_F(CopiaComFalhas, ArquivoTravadoNaPrimeiraPassadaECopiadoNaSegunda) {
    CriaArquivo(pasta / L"origem\\livre.txt", "livre", HoraBase(5));
    TravaDestino();
    aoPausar = [this](unsigned iMilissegundos) {
        if (iMilissegundos == 200) trava.reset();
    };
    install::CopiaPastaTresVezes(pasta / L"origem\\", pasta / L"destino\\", L"*.*", L"", false, L"");
    EXPECT_EQ(LeBytes(destino), "novo");
    EXPECT_EQ(HoraDe(destino), HoraBase(5));
    EXPECT_EQ(LeBytes(pasta / L"destino\\livre.txt"), "livre");
    EXPECT_EQ(pausas, (std::vector<unsigned>{1000, 200}));  // the batch of the first pass, then the pass's pause
    EXPECT_EQ(dialogos.exibidas.size(), 1u);  // the first pass's warning, and no other
}

TEST_F(CopiaComFalhas, ErroAoGravarOBatchAbortaACopiaDaPasta) {
    TravaDestino();
    ASSERT_TRUE(CreateDirectoryW(batch.c_str(), nullptr));  // a folder where the batch file should go
    EXPECT_THROW(install::CopiaPasta(pasta / L"origem\\", pasta / L"destino\\", L"", L"", false, L""), os::EAbort);
    RemoveDirectoryW(batch.c_str());
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    EXPECT_EQ(dialogos.mensagens[0].titulo, L"Erro");
    const std::wstring esperado = L"Falha ao executar comando copiarArquivos(De:" + pasta.Caminho() + L"origem\\" +
                                  nome + L" Para:" + pasta.Caminho() + L"destino\\" + nome + L"\\)\r";
    EXPECT_EQ(dialogos.mensagens[0].texto.substr(0, esperado.size()), esperado);
    EXPECT_GT(dialogos.mensagens[0].texto.size(), esperado.size());  // and the system's reason
}

using CopiaDePasta = AmbienteRotinas;

TEST_F(CopiaDePasta, SubPastaQueNaoPodeSerCriadaAbortaComMensagem) {
    CriaArquivo(pasta / L"origem\\Schemas\\a.xsd", "x");
    CriaArquivo(pasta / L"destino\\Schemas", "um arquivo com o nome da pasta");
    EXPECT_THROW(install::CopiaPastaTresVezes(pasta / L"origem\\", pasta / L"destino\\", L"*.*", L"", true, L""), os::EAbort);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);  // the abort ends all three passes
    EXPECT_EQ(dialogos.mensagens[0].titulo, L"Erro");
    EXPECT_EQ(dialogos.mensagens[0].texto, L"Falha ao executar comando ForceDirectories(" + pasta.Caminho() +
                                               L"destino\\Schemas\\)\rJá existe um arquivo chamado " + pasta.Caminho() +
                                               L"destino\\Schemas no lugar da pasta.");
    EXPECT_TRUE(pausas.empty());
}

TEST_F(CopiaDePasta, ListagemImpossivelAbortaComMensagem) {
    CriaArquivo(pasta / L"origem\\a.txt", "x");
    // A mask that treats a file as a folder: the system refuses the listing (a mask that matches
    // nothing is no error, just an empty listing).
    install::CopiaPasta(pasta / L"origem\\", pasta / L"destino\\", L"nada*.txt", L"", false, L"");
    EXPECT_TRUE(dialogos.mensagens.empty());
    EXPECT_THROW(install::CopiaPasta(pasta / L"origem\\", pasta / L"destino\\", L"a.txt\\*", L"", false, L""), os::EAbort);
    ASSERT_EQ(dialogos.mensagens.size(), 1u);
    const std::wstring esperado = L"Falha ao executar comando FindFirst\r" + pasta.Caminho() + L"origem\\a.txt\\*: ";
    EXPECT_EQ(dialogos.mensagens[0].texto.substr(0, esperado.size()), esperado);
}

// The fallback batch carries names exactly as they are, in the code page cmd reads batch files in,
// or it is not made at all: a name is never a way to run commands elevated.
TEST_F(CopiaDePasta, BatchLevaONomeComoEleEOuNaoEhFeito) {
    const std::wstring pid = std::to_wstring(GetCurrentProcessId());
    const std::wstring injetado = os::PastaDoPrograma() + L"injetado" + pid;
    struct Caso {
        std::wstring pasta;  // below the test folder
        std::wstring nome;
        bool copiado;
    };
    const Caso casos[] = {
        // cmd expands %PATH% inside quotes too; the batch doubles every %.
        {L"Porcento", L"100%PATH%" + pid + L".txt", true},
        // An accented folder, as in a user's profile: the batch is in the OEM code page.
        {L"Cláudia", L"acentuado" + pid + L".txt", true},
        // Fullwidth quotes turn into real ones under best fit and would end the quoted name.
        {L"Aspas", L"a\uFF02 & mkdir injetado" + pid + L" & echo \uFF02" + pid + L".txt", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.nome));
        const std::wstring origem = pasta / (caso.pasta + L"\\origem\\" + caso.nome);
        const std::wstring destino = pasta / (caso.pasta + L"\\destino\\" + caso.nome);
        CriaArquivo(origem, "novo", HoraBase(5));
        CriaArquivo(destino, "antigo");
        os::HandleKernel trava(CreateFileW(destino.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(trava);
        aoPausar = [&](unsigned) { trava.reset(); };  // released during the pause before the batch
        dialogos.exibidas.clear();
        pausas.clear();

        install::CopiaArquivo(origem, destino, L"", L"");
        trava.reset();

        EXPECT_EQ(LeBytes(destino), caso.copiado ? "novo" : "antigo");
        EXPECT_EQ(dialogos.exibidas.size(), caso.copiado ? 0u : 1u);
        if (!caso.copiado) {
            EXPECT_TRUE(pausas.empty());  // no batch: nothing to wait for
        }
    }
    EXPECT_FALSE(Existe(injetado));
    RemoveDirectoryW(injetado.c_str());
    WIN32_FIND_DATAW item;
    os::HandleBusca batches(FindFirstFileW((os::PastaDoPrograma() + L"Copia*" + pid + L"*.bat").c_str(), &item));
    for (bool mais = static_cast<bool>(batches); mais; mais = FindNextFileW(batches.get(), &item))
        DeleteFileW((os::PastaDoPrograma() + item.cFileName).c_str());
}

// Temporary files of a live system folder come and go while it is backed up: one that vanished
// after the listing is passed over at once.
TEST_F(CopiaDePasta, ArquivoQueSumiuDepoisDaListagemEhIgnorado) {
    for (int i = 0; i < 6; ++i) CriaArquivo(pasta / (L"origem\\temp" + std::to_wstring(i) + L".tmp"), "t");
    class PainelQueApaga : public install::PainelMotor {
    public:
        explicit PainelQueApaga(std::wstring pasta) : pasta_(std::move(pasta)) {}
        void RegistraNaoCopiado(const std::wstring&) override {}
        // At the first file's status line, every other file of the folder goes.
        void MostraStatus(const std::wstring& sTexto) override {
            if (primeiro_.empty()) primeiro_ = sTexto.substr(sTexto.rfind(L'\\') + 1);
            for (int i = 0; i < 6; ++i) {
                std::wstring nome = L"temp" + std::to_wstring(i) + L".tmp";
                if (nome != primeiro_) DeleteFileW((pasta_ + nome).c_str());
            }
        }

    private:
        std::wstring pasta_, primeiro_;
    } painel(pasta / L"origem\\");
    install::TrocaPainel troca(painel);

    install::CopiaPastaDuasVezes(pasta / L"origem\\", pasta / L"destino\\", L"*.*", L"", false, L"");

    EXPECT_TRUE(dialogos.exibidas.empty());
    EXPECT_TRUE(pausas.empty());  // a file that is gone is nothing to retry
    int copiados = 0;
    for (int i = 0; i < 6; ++i) copiados += Existe(pasta / (L"destino\\temp" + std::to_wstring(i) + L".tmp"));
    EXPECT_EQ(copiados, 1);
}

}  // namespace
