// The customer copies under the compile output: refresh, open test, the maker's compile tool and the
// run mode "-AtualizarCompilado", with the stand-ins at their real places.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "app/CodigosSaida.h"
#include "app/Programa.h"
#include "base/Texto.h"
#include "install/BplsEspecificas.h"
#include "app/CodigosSaida.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/DataLocal.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Utf8.h"
#include "release/BplEspecifica.h"
#include "tests/comum/PastaTeste.h"
#include "tests/release/AmbienteCompilacao.h"

using namespace release;

namespace {

using Copias = EstacaoCompilacao;

// The field PegaCampo returns at 1 for the entry split at backslashes; the tests use it as the
// customer's folder name under BPLEspecifica.
std::wstring Cliente(size_t i) { return install::PegaCampo(std::wstring(install::BplsEspecificas[i]), L'\\', 1); }

// Only the top-level files of the system, components, DLL and SMS packages reach every customer:
// Sub and the fiscal package do not. A BPL_<customer> package goes only to that customer.
TEST_F(Copias, CadaClienteRecebeAVersaoESeusPacotes) {
    const std::wstring pacote = configuracoes.sPastaRelease + L"Arquivos\\";
    for (const wchar_t* arquivo :
         {L"Versao_Sistema\\Sistema.exe", L"Versao_Sistema\\Sub\\Fica.txt", L"Versao_Componentes\\Componente.bpl",
          L"Versao_DLL\\Biblioteca.dll", L"OrvSMS\\OrvAgent.exe", L"BPL_Transportes_Rodosul\\Orv3Main.bpl",
          L"BPL_Transportes_Rodosul\\orv3Fiscal.bpl", L"BPL_Atacadao_Central\\orv3Financeiro.bpl",
          L"Versao_Fiscal\\NaoVai.exe"})
        CriaArquivo(pacote + arquivo);

    AtualizaVersaoBPLCompilado(configuracoes, status);

    for (size_t i = 0; i < install::BplsEspecificas.size(); ++i) {
        const std::wstring pasta = configuracoes.sPastaCompilado + L"BPLEspecifica\\" + Cliente(i) + L"\\";
        for (const wchar_t* arquivo : {L"Sistema.exe", L"Componente.bpl", L"Biblioteca.dll", L"OrvAgent.exe"})
            EXPECT_TRUE(os::ArquivoExiste(pasta + arquivo)) << os::ParaUtf8(pasta + arquivo);
        EXPECT_FALSE(os::PastaExiste(pasta + L"Sub"));
        EXPECT_FALSE(os::ArquivoExiste(pasta + L"NaoVai.exe"));
        // Comparing with a bool checks both ways: the file exists for its own customer and is
        // absent for all others.
        EXPECT_EQ(os::ArquivoExiste(pasta + L"orv3Fiscal.bpl"), Cliente(i) == L"Transportes_Rodosul");
        EXPECT_EQ(os::ArquivoExiste(pasta + L"orv3Financeiro.bpl"), Cliente(i) == L"Atacadao_Central");
    }
    // One step per entry: the customers with two entries are refreshed twice.
    EXPECT_EQ(status.PbPassos2.Max(), 33);
    // The bar advances one step per table entry, so its position counts entries, not distinct
    // customers.
    EXPECT_EQ(status.PbPassos2.Position(), 32);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Atualizando C:\\Compilado\\BPLEspecifica\\" + Cliente(31) + L"\\...");
}

class TesteAbertura : public EstacaoCompilacao {
protected:
    // Every customer copy with the ERP stand-in, which behaves as `comportamentos` says (by customer,
    // "hoje" for the others).
    void Prepara(const std::map<std::wstring, std::string>& comportamentos) {
        for (size_t i = 0; i < install::BplsEspecificas.size(); ++i) {
            const std::wstring pasta = Pasta(Cliente(i));
            // A customer with two table entries is met twice. The second pass finds Sistema.exe
            // already there and keeps the behaviour set on the first.
            if (os::ArquivoExiste(pasta + L"Sistema.exe")) continue;
            CopiaDoPrograma(L"substituto_sistema.exe", pasta + L"Sistema.exe");
            auto comportamento = comportamentos.find(Cliente(i));
            CriaArquivo(pasta + L"Comportamento.txt",
                        comportamento == comportamentos.end() ? "hoje" : comportamento->second);
        }
    }
    std::wstring Pasta(const std::wstring& cliente) const {
        return configuracoes.sPastaCompilado + L"BPLEspecifica\\" + cliente + L"\\";
    }
};

// Messages follow table order, one line per entry, so a customer with two failing entries appears
// twice. Copies that leave no result at all get the ABERTURA line. Copies whose result is wrong
// (another separator, a space, yesterday's date, empty) get the "arquivo de ABERTURA" line.
TEST_F(TesteAbertura, FalhasListadasJuntasNaOrdemDaTabela) {
    Prepara({{L"Agropecuaria_Vale_Verde", "nada"},
             {L"Supermercado_Bom_Preco", "outro-separador"},
             {L"Farmacia_Sao_Bento", "espaco"},
             {L"Madeireira_Pinheiral", "ontem"},
             {L"Laticinios_Serra_Azul", "vazio"},
             {L"Comercial_Irmaos_Andrade", "nada"},
             {L"Distribuidora_Nordeste", "trava"},
             {L"Transportes_Rodosul", "nada"}});
    // A result left by an earlier run, of today: it must not count.
    CriaArquivo(Pasta(L"Comercial_Irmaos_Andrade") + L"Testebpl.txt", os::ParaUtf8(os::DataDeHoje()) + "\r\n");
    // A result left over that cannot be deleted: that customer fails without being started.
    const std::wstring preso = Pasta(L"Auto_Pecas_Cardoso") + L"Testebpl.txt";
    CriaArquivo(preso, os::ParaUtf8(os::DataDeHoje()) + "\r\n");
    // Opened without FILE_SHARE_DELETE, so deleting the result fails while this handle lives.
    os::HandleKernel aberto(
        CreateFileW(preso.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(aberto);
    ColetaMensagens(1);

    // The third argument is 1500 here and 30000 when every copy succeeds. The short value keeps
    // the copy set to "trava" from holding up the test.
    EXPECT_THROW(TestaAberturaBPLEspecifica(configuracoes, status, 1500), os::EAbort);

    const std::wstring abertura = L"Falha ao validar ABERTURA da BPL ",
                       arquivo = L"Falha ao validar arquivo de ABERTURA da BPL ";
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0], L"AJUSTAR Seguintes BPL's\r\n\r\n" + abertura + L"Agropecuaria_Vale_Verde\r\n" + arquivo +
                                L"Supermercado_Bom_Preco\r\n" + abertura + L"Transportes_Rodosul\r\n" + arquivo +
                                L"Farmacia_Sao_Bento\r\n" + arquivo + L"Madeireira_Pinheiral\r\n" + abertura +
                                L"Transportes_Rodosul\r\n" + arquivo + L"Laticinios_Serra_Azul\r\n" + abertura +
                                L"Comercial_Irmaos_Andrade\r\n" + abertura + L"Distribuidora_Nordeste\r\n" + abertura +
                                L"Auto_Pecas_Cardoso (não foi possível apagar " + preso + L")\r\n");
    // Each copy's program started once per entry, in our folder, not in the copy's.
    for (size_t i = 0; i < install::BplsEspecificas.size(); ++i) {
        const std::wstring pasta = Pasta(Cliente(i));
        const std::vector<std::wstring> chamadas = Chamadas(pasta + L"Sistema.exe");
        if (Cliente(i) == L"Auto_Pecas_Cardoso") {
            EXPECT_TRUE(chamadas.empty());
            continue;
        }
        ASSERT_FALSE(chamadas.empty()) << os::ParaUtf8(pasta);
        // The program is started through its path with the file name in lower case, followed by
        // the flag that makes it test itself.
        EXPECT_EQ(chamadas.front(), L"\"" + pasta + L"sistema.exe\" -TesteBPLEspecificaAutomatizado");
        // Customers with two table entries are started twice, once per entry.
        EXPECT_EQ(chamadas.size(), Cliente(i) == L"Transportes_Rodosul" || Cliente(i) == L"Atacadao_Central" ? 2u : 1u);
    }
    EXPECT_EQ(status.PbPassos2.Position(), 32);
}

// With every copy writing today's date, the run neither throws nor shows a form. The first
// customer's result file holds exactly one line with today's date.
TEST_F(TesteAbertura, TodosAbremENadaEhMostrado) {
    Prepara({});
    // An error form, should one come, is answered and its text kept: it names the copies that failed.
    ColetaMensagens(1);
    EXPECT_NO_THROW(TestaAberturaBPLEspecifica(configuracoes, status, 30000));
    for (const std::wstring& mensagem : mensagens) ADD_FAILURE() << os::ParaUtf8(mensagem);
    EXPECT_TRUE(dialogos.exibidas.empty());
    EXPECT_EQ(LinhasDe(Pasta(Cliente(0)) + L"Testebpl.txt"), std::vector<std::wstring>{os::DataDeHoje()});
}

TEST(DataDeHoje, DiaMesAnoComOSeparadorDoSistema) {
    wchar_t separador[8]{};
    ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDATE, separador, 8), 0);
    SYSTEMTIME hoje;
    GetLocalTime(&hoje);
    wchar_t esperado[32];
    // Day and month take two digits, the year four, joined by the user's locale date separator.
    swprintf(esperado, 32, L"%02d%ls%02d%ls%04d", hoje.wDay, separador, hoje.wMonth, separador, hoje.wYear);
    EXPECT_EQ(os::DataDeHoje(), esperado);
}

class FerramentaDeCompilacao : public EstacaoCompilacao {
protected:
    FerramentaDeCompilacao() { CopiaDoPrograma(L"substituto_compilador.exe", programa); }
    const std::wstring programa = configuracoes.sPastaRelease + L"Compilador.exe";
    const std::wstring log = configuracoes.sPastaRelease + L"Compilador.log";
};

// A log from before is deleted before the run, and the tool is started with -Silent. No log after
// the run means the compile succeeded, so no dialog is shown.
TEST_F(FerramentaDeCompilacao, SemLogCompilou) {
    CriaArquivo(log, "de antes");
    CompilarBplEspecifica(configuracoes, status);
    EXPECT_EQ(Chamadas(programa), std::vector<std::wstring>{L"\"" + programa + L"\" -Silent"});
    EXPECT_FALSE(os::ArquivoExiste(log));
    EXPECT_TRUE(dialogos.exibidas.empty());
}

TEST_F(FerramentaDeCompilacao, ComLogAbreOLogEAvisa) {
    CriaArquivo(configuracoes.sPastaRelease + L"Compilador.falha");
    AberturaRegistrada abertura(L".log");
    ColetaMensagens(1);
    EXPECT_THROW(CompilarBplEspecifica(configuracoes, status), os::EAbort);
    EXPECT_EQ(mensagens, std::vector<std::wstring>{L"Falha ao compilar BPL'S \r" + log});
    EXPECT_EQ(abertura.Abertos(), std::vector<std::wstring>{log});
}

TEST_F(FerramentaDeCompilacao, LogPresoOuFerramentaAusenteNaoCompila) {
    CriaArquivo(log, "de antes");
    {
        // Holding the old log open makes its deletion fail, and the run aborts before starting the
        // tool.
        os::HandleKernel aberto(
            CreateFileW(log.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ColetaMensagens(1);
        EXPECT_THROW(CompilarBplEspecifica(configuracoes, status), os::EAbort);
    }
    DeleteFileW(programa.c_str());
    ColetaMensagens(1);
    EXPECT_THROW(CompilarBplEspecifica(configuracoes, status), os::EAbort);
    // The first message is the failed deletion, the second the missing program. The tool was never
    // run in either case.
    EXPECT_EQ(mensagens,
              (std::vector<std::wstring>{L"Falha ao deletar arquivo " + log,
                                         L"Falha ao compilar BPL'S \rO programa " + programa + L" não existe."}));
    EXPECT_TRUE(Chamadas(programa).empty());
}

// The run mode as the entry point runs it, with the settings of this run (its defaults: the drive X:
// and C:\Compilado of the test's prefix).
TEST_F(FerramentaDeCompilacao, ModoAtualizarCompiladoSoAtualizaSeCompilou) {
    // The mode compiles first and refreshes the customer copies only when the compile leaves no
    // log.
    const std::wstring cliente = configuracoes.sPastaCompilado + L"BPLEspecifica\\" + Cliente(0) + L"\\";
    AberturaRegistrada abertura(L".log");
    CriaArquivo(configuracoes.sPastaRelease + L"Arquivos\\Versao_Sistema\\Sistema.exe");
    app::FormulariosDoModo formularios(app::ModoExecucao::AtualizarCompilado);

    ColetaMensagens(1);
    CriaArquivo(configuracoes.sPastaRelease + L"Compilador.falha");
    EXPECT_THROW(app::ExecutaModo(app::ModoExecucao::AtualizarCompilado, formularios), os::EAbort);
    EXPECT_EQ(mensagens, std::vector<std::wstring>{L"Falha ao compilar BPL'S \r" + log});
    EXPECT_FALSE(os::ArquivoExiste(cliente + L"Sistema.exe"));

    DeleteFileW((configuracoes.sPastaRelease + L"Compilador.falha").c_str());
    // With the marker gone the mode ends with kSaidaConcluida and refreshes the copies. Its only
    // dialog is the end notice.
    EXPECT_EQ(app::ExecutaModo(app::ModoExecucao::AtualizarCompilado, formularios), app::kSaidaConcluida);
    EXPECT_TRUE(os::ArquivoExiste(cliente + L"Sistema.exe"));
    EXPECT_EQ(dialogos.Textos(), std::vector<std::wstring>{L"Procedimento Encerrado."});
    // The compile tool ran once in each of the two runs, including the one that failed.
    EXPECT_EQ(Chamadas(programa).size(), 2u);
}

}  // namespace
