// The package refresh on real folders: a compile output with every program, a package beside it,
// and what the refresh copies, deletes, renames, shows and refuses.
#include <windows.h>

#include <algorithm>
#include <map>
#include <set>

#include "install/BplsEspecificas.h"
#include "install/PainelMotor.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "release/PastaInstalador.h"
#include "release/ProgramasCompilados.h"
#include "release/janelas/FmStatus.h"
#include "tests/install/AmbienteRotinas.h"

using namespace release;

namespace {

const std::wstring kCupom = L"Atualizando Arquivos do Cupom...";
const std::wstring kDeletando = L"Deletando Arquivos da Versão do Sistema (BPL's) Antigos...";
const std::wstring kSistema = L"Copiando Arquivos da Versão do Sistema (BPL's) Novos...";
const std::wstring kEspecificas = L"Copiando Arquivos de BPL's Específicas...";
const std::wstring kSms = L"Copiando Arquivos do OrvSMS...";
const std::wstring kBackup = L"Copiando Arquivos do OrvBackup...";
const std::wstring kSped = L"Copiando Arquivos do SPED...";

// Each copy the refresh makes, with the lower bar's text and position when it was made.
struct Copia {
    std::wstring passo;
    int posicao;
};

class PainelQueAnota : public install::PainelMotor {
public:
    explicit PainelQueAnota(const release::janelas::TFmStatus& status) : status_(status) {}
    std::map<std::wstring, Copia> copias;  // by destination path
    void RegistraNaoCopiado(const std::wstring&) override {}
    void MostraStatus(const std::wstring& sTexto) override {
        const std::wstring para = L"\rPara: ";
        copias[sTexto.substr(sTexto.rfind(para) + para.size())] = {status_.LbStatus2.Caption(),
                                                                   status_.PbPassos2.Position()};
    }

private:
    const release::janelas::TFmStatus& status_;
};

std::wstring Nome(std::wstring_view nome) { return std::wstring(nome); }

class PastaInstalador : public AmbienteRotinas {
protected:
    PastaInstalador() {
        configuracoes.sPastaCompilado = pasta / L"Compilado\\";
        configuracoes.sPastaRelease = pasta / L"Fontes\\Instalador Orvana\\";
        // What the package holds besides the compiled programs stays as it is.
        CriaArquivo(pacote + L"Versao_DLL\\midas.dll", "biblioteca");
        CriaArquivo(pacote + L"Versao_Sistema\\Leiame.txt", "notas");
    }

    // Every program of the compile output, its contents telling the version (and so its size).
    void CriaCompilado(const std::string& versao, int iMinutos) {
        auto cria = [&](const std::wstring& caminho) {
            CriaArquivo(caminho, os::ParaUtf8(caminho) + versao, HoraBase(iMinutos));
        };
        for (auto nome : ProgramasCupom) cria(compilado + Nome(nome));
        for (auto nome : ArquivosSistema) cria(compilado + Nome(nome));
        for (auto entrada : install::BplsEspecificas) cria(compilado + L"BPLEspecifica\\" + Nome(entrada));
        for (auto nome : ProgramasAuxiliares) cria(compilado + Nome(nome));
        for (auto nome : ProgramasSped) cria(compilado + Nome(nome));
    }

    // Runs the refresh; the message of the error that stopped it, or empty when it ran to its end.
    std::wstring Atualiza() {
        dialogos.mensagens.clear();
        try {
            AtualizaPastaInstalador(configuracoes, status, [this](const std::wstring& arquivo) {
                mostrados.push_back(arquivo);
                return true;
            });
        } catch (const os::EAbort&) {
            EXPECT_EQ(dialogos.mensagens.size(), 1u);
            return dialogos.mensagens.empty() ? L"?" : dialogos.mensagens.back().texto;
        }
        EXPECT_TRUE(dialogos.mensagens.empty());
        return {};
    }

    // The package's file names in one folder, with their letter case.
    std::set<std::wstring> NomesEm(const std::wstring& sPasta) const {
        std::set<std::wstring> nomes;
        WIN32_FIND_DATAW item;
        os::HandleBusca busca(FindFirstFileW((sPasta + L"*").c_str(), &item));
        for (bool mais = static_cast<bool>(busca); mais; mais = FindNextFileW(busca.get(), &item))
            if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) nomes.insert(item.cFileName);
        return nomes;
    }

    static os::HandleKernel Trava(const std::wstring& caminho) {
        os::HandleKernel trava(CreateFileW(caminho.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_TRUE(trava) << os::ParaUtf8(caminho);
        return trava;
    }

    release::janelas::TFmStatus status;
    base::Configuracoes configuracoes;
    const std::wstring compilado = pasta / L"Compilado\\";
    const std::wstring pacote = pasta / L"Fontes\\Instalador Orvana\\Arquivos\\";
    PainelQueAnota painel{status};
    install::TrocaPainel trocaPainel{painel};
    std::vector<std::wstring> mostrados;
};

TEST_F(PastaInstalador, CadaProgramaVaiParaSeuLugarNoPacote) {
    CriaArquivo(pacote + L"Versao_Sistema\\orv3main.bpl", "antigo", HoraBase(-100));
    CriaCompilado("v1", 0);

    EXPECT_EQ(Atualiza(), L"");

    // The system's files with the table's letter case (the old lower-case copy was deleted, not
    // overwritten), among them the updater, and nothing else removed.
    std::set<std::wstring> sistema{L"Leiame.txt",        L"Sistema.Exe", L"Orv3Main.Bpl", L"NorvikPreview.Exe",
                                   L"NorvikCreator.Exe", L"AtuOrv3.Exe", L"NFCe.exe",     L"Ver.exe"};
    for (const wchar_t* modulo :
         {L"Age", L"Aut", L"Cep", L"Cli", L"Cpr", L"Ctb", L"Cte", L"Cxa", L"Fat", L"Fol", L"For",
          L"NFC", L"NFe", L"NFS", L"Out", L"Pat", L"Prd", L"Pro", L"Rep", L"Tec", L"Tra"})
        sistema.insert(L"Orv3" + std::wstring(modulo) + L"70.Bpl");
    EXPECT_EQ(NomesEm(pacote + L"Versao_Sistema\\"), sistema);
    EXPECT_EQ(LeBytes(pacote + L"Versao_Sistema\\Orv3Main.Bpl"), os::ParaUtf8(compilado + L"Orv3Main.Bpl") + "v1");
    EXPECT_EQ(LeBytes(pacote + L"Versao_DLL\\midas.dll"), "biblioteca");

    // The coupon's second variant under the package's name for it.
    EXPECT_EQ(NomesEm(pacote + L"Cupom\\"), (std::set<std::wstring>{L"Cupom.exe", L"Cupom - DarumaFrameWork.exe"}));
    EXPECT_EQ(LeBytes(pacote + L"Cupom\\Cupom - DarumaFrameWork.exe"),
              os::ParaUtf8(compilado + L"CupomDFW.exe") + "v1");
    EXPECT_EQ(NomesEm(pacote + L"OrvSMS\\"), (std::set<std::wstring>{L"OrvAgent.exe", L"OrvMessage.exe"}));
    EXPECT_EQ(NomesEm(pacote + L"OrvBackup\\"), std::set<std::wstring>{L"OrvBackup.exe"});
    EXPECT_EQ(NomesEm(pacote + L"Sped\\"),
              (std::set<std::wstring>{L"FCONT.exe", L"SPED.exe", L"SPEDEFD.exe", L"SPEDReinf.exe"}));
    for (auto entrada : install::BplsEspecificas)
        EXPECT_EQ(LeBytes(pacote + L"BPL_" + Nome(entrada)),
                  os::ParaUtf8(compilado + L"BPLEspecifica\\" + Nome(entrada)) + "v1");

    // Every copy under the text of its step, and the lower bar one short of its end.
    const std::pair<std::wstring, Copia> esperadas[] = {
        {L"Cupom\\CupomDFW.exe", {kCupom, 1}},       {L"Versao_Sistema\\Sistema.Exe", {kSistema, 3}},
        {L"Versao_Sistema\\Ver.exe", {kSistema, 3}}, {L"BPL_" + Nome(install::BplsEspecificas[31]), {kEspecificas, 4}},
        {L"OrvSMS\\OrvMessage.exe", {kSms, 5}},      {L"OrvBackup\\OrvBackup.exe", {kBackup, 6}},
        {L"Sped\\SPEDReinf.exe", {kSped, 7}},
    };
    for (const auto& [destino, copia] : esperadas) {
        SCOPED_TRACE(os::ParaUtf8(destino));
        ASSERT_TRUE(painel.copias.count(pacote + destino));
        EXPECT_EQ(painel.copias[pacote + destino].passo, copia.passo);
        EXPECT_EQ(painel.copias[pacote + destino].posicao, copia.posicao);
    }
    EXPECT_EQ(painel.copias.size(), 2u + 28 + 32 + 3 + 4);
    EXPECT_EQ(status.PbPassos2.Max(), 8);
    EXPECT_EQ(status.PbPassos2.Position(), 7);
    // Nothing to retry: no second pass, no pause, no warning, nothing shown.
    EXPECT_TRUE(pausas.empty());
    EXPECT_TRUE(dialogos.exibidas.empty() && mostrados.empty());
}

// A second refresh deletes and copies the system and the side programs again and renames the new
// coupon program over the old one; of the customer packages only the changed ones are copied (a
// shift of exactly an hour is a clock change, not a new build).
TEST_F(PastaInstalador, SegundaAtualizacaoSoCopiaOsPacotesDeClienteQueMudaram) {
    CriaCompilado("v1", 0);
    ASSERT_EQ(Atualiza(), L"");
    painel.copias.clear();

    CriaCompilado("v2", 10);
    // The customer packages as built before, one rebuilt, one an hour off.
    const std::wstring mudou = Nome(install::BplsEspecificas[3]), horaDeVerao = Nome(install::BplsEspecificas[7]);
    for (auto entrada : install::BplsEspecificas) {
        const std::wstring origem = compilado + L"BPLEspecifica\\" + Nome(entrada);
        if (Nome(entrada) == mudou)
            CriaArquivo(origem, "v2", HoraBase(10));
        else
            CriaArquivo(origem, os::ParaUtf8(origem) + "v1", HoraBase(Nome(entrada) == horaDeVerao ? 60 : 0));
    }
    ASSERT_EQ(Atualiza(), L"");

    std::set<std::wstring> copiados;
    for (const auto& [destino, copia] : painel.copias) copiados.insert(destino.substr(pacote.size()));
    std::set<std::wstring> esperados{L"Cupom\\CupomDFW.exe",  L"Cupom\\Cupom.exe",       L"BPL_" + mudou,
                                     L"OrvSMS\\OrvAgent.exe", L"OrvSMS\\OrvMessage.exe", L"OrvBackup\\OrvBackup.exe"};
    for (auto nome : ArquivosSistema) esperados.insert(L"Versao_Sistema\\" + Nome(nome));
    for (auto nome : ProgramasSped) esperados.insert(L"Sped\\" + Nome(nome));
    EXPECT_EQ(copiados, esperados);
    EXPECT_EQ(LeBytes(pacote + L"BPL_" + mudou), "v2");
    EXPECT_EQ(HoraDe(pacote + L"BPL_" + horaDeVerao), HoraBase(0));
    EXPECT_EQ(LeBytes(pacote + L"Cupom\\Cupom - DarumaFrameWork.exe"),
              os::ParaUtf8(compilado + L"CupomDFW.exe") + "v2");
    EXPECT_FALSE(Existe(pacote + L"Cupom\\CupomDFW.exe"));
}

// A program rebuilt in the output within the copy rule's window of its package copy (the same
// minute, or exactly an hour off either way) is not copied, whatever its size, and the refresh goes
// on: the check after the copies follows the rule's decision. One minute further it is copied.
TEST_F(PastaInstalador, ReconstruidoNaJanelaDaRegraNaoEhCopiadoENaoPara) {
    CriaCompilado("v1", 0);
    ASSERT_EQ(Atualiza(), L"");
    painel.copias.clear();
    CriaCompilado("v2", 10);
    struct Caso {
        std::wstring origem;  // below the compile output
        std::wstring alvo;    // below the package
        int iMinutos;
        bool copiado;
    };
    const Caso casos[] = {
        {L"Cupom.exe", L"Cupom\\Cupom.exe", 0, false},
        {L"BPLEspecifica\\" + Nome(install::BplsEspecificas[2]), L"BPL_" + Nome(install::BplsEspecificas[2]), 0, false},
        {L"BPLEspecifica\\" + Nome(install::BplsEspecificas[5]), L"BPL_" + Nome(install::BplsEspecificas[5]), 60, false},
        {L"BPLEspecifica\\" + Nome(install::BplsEspecificas[8]), L"BPL_" + Nome(install::BplsEspecificas[8]), -60, false},
        {L"BPLEspecifica\\" + Nome(install::BplsEspecificas[11]), L"BPL_" + Nome(install::BplsEspecificas[11]), 61, true},
    };
    for (auto entrada : install::BplsEspecificas) {
        const std::wstring origem = compilado + L"BPLEspecifica\\" + Nome(entrada);
        CriaArquivo(origem, os::ParaUtf8(origem) + "v1", HoraBase(0));
    }
    // Rebuilt bigger, each at its distance from the package copy's time.
    for (const Caso& caso : casos)
        CriaArquivo(compilado + caso.origem, "reconstruido, maior que antes", HoraBase(caso.iMinutos));

    EXPECT_EQ(Atualiza(), L"");

    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.alvo));
        EXPECT_EQ(LeBytes(pacote + caso.alvo),
                  caso.copiado ? "reconstruido, maior que antes" : os::ParaUtf8(compilado + caso.origem) + "v1");
        EXPECT_EQ(painel.copias.count(pacote + caso.alvo), caso.copiado ? 1u : 0u);
    }
    EXPECT_EQ(status.PbPassos2.Position(), 7);
}

// A file missing from the compile output stops the refresh with its name, before anything of its
// group left the package.
TEST_F(PastaInstalador, ArquivoQueFaltaNaCompilacaoParaAntesDeApagar) {
    struct Caso {
        std::wstring falta;     // below the compile output
        std::wstring noPacote;  // an old copy of the group, below the package
        std::wstring passo;
        int posicao;
    };
    const Caso casos[] = {
        {L"CupomDFW.exe", L"Cupom\\Cupom - DarumaFrameWork.exe", kCupom, 1},
        {L"Orv3Tra70.Bpl", L"Versao_Sistema\\Sistema.Exe", kDeletando, 2},
        {L"BPLEspecifica\\" + Nome(install::BplsEspecificas[20]), L"BPL_" + Nome(install::BplsEspecificas[20]), kEspecificas, 4},
        {L"OrvMessage.exe", L"OrvSMS\\OrvAgent.exe", kSms, 5},
        {L"OrvBackup.exe", L"OrvBackup\\OrvBackup.exe", kBackup, 6},
        {L"SPEDReinf.exe", L"Sped\\FCONT.exe", kSped, 7},
    };
    CriaCompilado("v1", 0);
    ASSERT_EQ(Atualiza(), L"");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.falta));
        CriaCompilado("v2", 10);
        ASSERT_TRUE(DeleteFileW((compilado + caso.falta).c_str()));

        EXPECT_EQ(Atualiza(), L"Arquivo não encontrado na pasta de compilação:\r" + compilado + caso.falta);

        EXPECT_EQ(status.LbStatus2.Caption(), caso.passo);
        EXPECT_EQ(status.PbPassos2.Position(), caso.posicao);
        EXPECT_TRUE(Existe(pacote + caso.noPacote));
        EXPECT_TRUE(mostrados.empty());
    }
}

// An old program held open in each group that deletes first: the refresh stops with its path at
// that group's step; it is shown in its folder, but a tax-report program is not.
TEST_F(PastaInstalador, ProgramaTravadoParaEMostraSalvoOsDoSped) {
    struct Caso {
        std::wstring alvo;  // below the package
        std::wstring passo;
        bool mostrado;
    };
    const Caso casos[] = {
        {L"Versao_Sistema\\Orv3Main.Bpl", kDeletando, true},
        {L"OrvSMS\\OrvMessage.exe", kSms, true},
        {L"OrvBackup\\OrvBackup.exe", kBackup, true},
        {L"Sped\\SPEDEFD.exe", kSped, false},
    };
    CriaCompilado("v1", 0);
    ASSERT_EQ(Atualiza(), L"");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.alvo));
        CriaCompilado("v2", 10);
        mostrados.clear();
        const std::wstring alvo = pacote + caso.alvo;
        {
            os::HandleKernel trava = Trava(alvo);
            EXPECT_EQ(Atualiza(), L"Falha ao deletar arquivos antigos\r" + alvo);
        }
        EXPECT_EQ(status.LbStatus2.Caption(), caso.passo);
        EXPECT_EQ(mostrados, caso.mostrado ? std::vector<std::wstring>{alvo} : std::vector<std::wstring>{});
        ASSERT_EQ(Atualiza(), L"");  // released: the next refresh goes through
    }
}

// Sistema.Exe held by a program (the system started from the package folder): the refresh stops
// with its path, shows it in its folder, and has deleted nothing of the system's files.
TEST_F(PastaInstalador, SistemaTravadoParaComMensagemEMostraOArquivo) {
    CriaCompilado("v1", 0);
    ASSERT_EQ(Atualiza(), L"");
    CriaCompilado("v2", 10);
    const std::wstring sistema = pacote + L"Versao_Sistema\\Sistema.Exe";
    {
        os::HandleKernel trava = Trava(sistema);
        EXPECT_EQ(Atualiza(), L"Falha ao deletar arquivos antigos\r" + sistema);
    }
    EXPECT_EQ(mostrados, std::vector<std::wstring>{sistema});
    EXPECT_EQ(status.LbStatus2.Caption(), kDeletando);
    // The coupon group before it is done; the system's files and the groups after it are not touched.
    EXPECT_EQ(LeBytes(pacote + L"Cupom\\Cupom.exe"), os::ParaUtf8(compilado + L"Cupom.exe") + "v2");
    EXPECT_EQ(LeBytes(pacote + L"Versao_Sistema\\Orv3Main.Bpl"), os::ParaUtf8(compilado + L"Orv3Main.Bpl") + "v1");
    EXPECT_EQ(LeBytes(pacote + L"OrvBackup\\OrvBackup.exe"), os::ParaUtf8(compilado + L"OrvBackup.exe") + "v1");
    EXPECT_EQ(NomesEm(pacote + L"Versao_Sistema\\").size(), 29u);
}

// The old coupon program held open: the new one keeps its compiled name, the old one stays whole.
TEST_F(PastaInstalador, CupomAntigoTravadoFicaInteiro) {
    CriaCompilado("v1", 0);
    ASSERT_EQ(Atualiza(), L"");
    CriaCompilado("v2", 10);
    const std::wstring antigo = pacote + L"Cupom\\Cupom - DarumaFrameWork.exe";
    {
        os::HandleKernel trava = Trava(antigo);
        EXPECT_EQ(Atualiza(), L"Falha ao renomear arquivo do cupom!");
    }
    EXPECT_EQ(LeBytes(antigo), os::ParaUtf8(compilado + L"CupomDFW.exe") + "v1");
    EXPECT_EQ(LeBytes(pacote + L"Cupom\\CupomDFW.exe"), os::ParaUtf8(compilado + L"CupomDFW.exe") + "v2");
    EXPECT_EQ(status.PbPassos2.Position(), 1);
}

// A customer package held open in the package (customer packages are not deleted first): its copy
// gives up after its tries and the batch, and a second pass follows the 500-ms pause. Released
// then, it is copied; held on, the refresh stops naming it instead of shipping the old one.
TEST_F(PastaInstalador, PacoteTravadoTemSegundaPassadaEDepoisParaSeNaoChegou) {
    const std::wstring entrada = Nome(install::BplsEspecificas[0]);
    const std::wstring alvo = pacote + L"BPL_" + entrada;
    const std::wstring batch = os::PastaDoPrograma() + L"Copia" + os::ExtraiNomeArquivo(entrada) + L".bat";
    for (bool libera : {true, false}) {
        SCOPED_TRACE(libera ? "liberado na pausa" : "sempre travado");
        CriaCompilado("v1", 0);
        CriaArquivo(alvo, "antigo", HoraBase(-50));
        os::HandleKernel trava = Trava(alvo);
        pausas.clear();
        dialogos.exibidas.clear();
        aoPausar = [&](unsigned iMilissegundos) {
            if (iMilissegundos == 500 && libera) trava.reset();
        };

        const std::wstring erro = Atualiza();
        trava.reset();

        // One pause before the batch of each pass (after it, one look for a whole copy, no idle poll)
        // and the 500 ms between the passes.
        std::vector<unsigned> esperadas{1000, 500};
        if (!libera) esperadas.push_back(1000);
        EXPECT_EQ(pausas, esperadas);
        const auto avisos = std::count_if(dialogos.exibidas.begin(), dialogos.exibidas.end(),
                                          [](const auto& e) { return e.tipo == ExibicaoRegistrada::Tipo::Caixa; });
        EXPECT_EQ(avisos, libera ? 1 : 2);
        if (libera) {
            EXPECT_EQ(erro, L"");
            EXPECT_EQ(LeBytes(alvo), os::ParaUtf8(compilado + L"BPLEspecifica\\" + entrada) + "v1");
        } else {
            EXPECT_EQ(erro, L"Arquivo não foi copiado para a pasta do instalador:\r" + alvo);
            EXPECT_EQ(LeBytes(alvo), "antigo");
            EXPECT_EQ(status.PbPassos2.Position(), 4);
        }
    }
    DeleteFileW(batch.c_str());
}

}  // namespace
