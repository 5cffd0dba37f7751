// The way back from a run: its journal, and the restore that puts the system folder back as it was
// before the run, through the wizard's own handlers and the real engine on the end-to-end package.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "install/Copia.h"
#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/Restauracao.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "tests/comum/Retrato.h"
#include "tests/e2e/Pacote.h"
#include "tests/install/AmbienteMotor.h"
#include "ui/Label.h"
#include "wizard/DialogosRegistrados.h"

namespace {

struct Encerrou {};
struct Morte {};  // the process ending where it stands: nothing after it runs, no final line

// Over the panel in place: calls `aoStatus` on each status line, and ends everything (Morte) at the
// n-th file copied or the n-th moment of long work, leaving a copy's temporary beside that file as a
// killed copy does.
class PainelQueMorre : public install::PainelMotor {
public:
    void MostraStatus(const std::wstring& sTexto) override {
        anterior_.MostraStatus(sTexto);
        if (aoStatus) aoStatus(sTexto);
    }
    void RegistraNaoCopiado(const std::wstring& sDestino) override { anterior_.RegistraNaoCopiado(sDestino); }
    void MostraCopia(const std::wstring& sStatus, const std::wstring& sOrigem, const std::wstring& sDestino) override {
        anterior_.MostraCopia(sStatus, sOrigem, sDestino);
    }
    void ProgramaExecutado(const std::wstring& sComando, std::optional<int> iCodigo) override {
        anterior_.ProgramaExecutado(sComando, iCodigo);
    }
    void ArquivoCopiado(const std::wstring& sOrigem, const std::wstring& sDestino, unsigned long long iBytes) override {
        anterior_.ArquivoCopiado(sOrigem, sDestino, iBytes);
        if (--copiasAteMorrer == 0) {
            GravaBytes(sDestino + L".orvana0badf00d~", "meia cópia");
            throw Morte{};
        }
    }
    void Prossegue() override {
        if (--prosseguesAteMorrer == 0) throw Morte{};
        anterior_.Prossegue();
    }

    std::function<void(const std::wstring&)> aoStatus;
    int copiasAteMorrer = -1, prosseguesAteMorrer = -1;

private:
    install::PainelMotor& anterior_ = install::Painel();
};

// The question's text, and the answer given by clicking its button.
std::function<int(ui::Form&)> Responde(const std::wstring& botao, std::wstring& texto) {
    return [botao, &texto](ui::Form& form) {
        for (ui::Controle* filho : form.Filhos())
            if (auto* rotulo = dynamic_cast<ui::Label*>(filho)) texto += rotulo->Caption();
        return ClicaBotao(form, botao);
    };
}

// The wizard's run through its pages, ended where a test likes.
class ExecucaoNoAssistente : public AmbienteMotor {
protected:
    ExecucaoNoAssistente() : terminador_([] { throw Encerrou{}; }) {}

    // Through the pages as a person would, up to the summary: an update takes the NF-e only.
    void Passa(wizard::TFmPrincipal& f, wizard::TipoInstalacao tipo) {
        f.sPastaDoPrograma = os::ExtraiPasta(A.substr(0, A.size() - 1));
        f.edDirOrvana.SetText(S);
        f.EdBackup.SetText(B);
        f.FormShow();
        f.CkTipoInstalacao.SetItemIndex(tipo);
        bool parar = false;
        f.jvwPageBoasVindasNextButtonClick(parar);
        ASSERT_FALSE(parar);
        f.edDirOrvana.SetText(S);
        f.EdBackup.SetText(B);
        if (tipo == wizard::tiAtualizacao)
            for (auto& modulo : f.Modulos()) modulo.instalar.SetChecked(std::wstring(modulo.pasta) == L"NFe");
        f.jvwPageSistemaNextButtonClick(parar);
        ASSERT_FALSE(parar);
        f.jvwPageResumoEnterPage();
        f.CkAbrirSistema.SetChecked(false);
    }

    // The run as the installing page makes it, to its ending; true when it ended the program.
    static bool Executa(wizard::TFmPrincipal& f) {
        try {
            f.ExecutaInstalacao();
        } catch (const Encerrou&) {
            return true;
        }
        return false;
    }

    install::TrocaTerminador terminador_;
};

class Restauracao : public ExecucaoNoAssistente {
protected:
    Restauracao() {
        CriaPastas(S);
        Pacote pacote;
        pacote.firebird = ServidorNoPacote::Nenhum;
        MontaPacote(A, pacote);
        Passa(principal, wizard::tiPrimeiraInstalacao);
        principal.ExecutaPassos(principal.Pedido());
        // The system in use since: its database has data.
        GravaBytes(S + L"DataBases\\dadosadm.fdb", "dados do cliente");
        antes = RetratoDaPasta(S);
        // The next release: the files a release changes, a new file and a module's new folder.
        Pacote novo = pacote;
        novo.edicao = 2;
        MontaPacote(A, novo);
        GravaComPastas(A + L"Versao_Sistema\\OrvNovo.bpl", "novo");
        GravaComPastas(A + L"NFe\\novidade\\Extra.rtm", "novo");
    }

    // An update killed while it copied the system's files: its journal has no final line.
    std::wstring AtualizacaoMorta() {
        wizard::TFmPrincipal atualizacao;
        Passa(atualizacao, wizard::tiAtualizacao);
        PainelQueMorre painel;
        painel.aoStatus = [&](const std::wstring& texto) {
            if (texto.find(L"Copiando Arquivos do sistema") != std::wstring::npos) painel.copiasAteMorrer = 2;
        };
        {
            install::TrocaPainel troca(painel);
            EXPECT_THROW(Executa(atualizacao), Morte);
        }
        return install::PastaDoBackup(atualizacao.Pedido());
    }

    Retrato antes;
};

// A file the system holds open from the moment the update starts copying cannot be replaced: the
// ending names it and asks; "Sim" puts the system folder back byte for byte and time for time, the
// database as the customer left it, the new file and folder gone.
TEST_F(Restauracao, ArquivoTravadoSimVoltaAVersaoAnterior) {
    wizard::TFmPrincipal atualizacao;
    Passa(atualizacao, wizard::tiAtualizacao);
    os::HandleKernel trava;
    PainelQueMorre painel;
    painel.aoStatus = [&](const std::wstring& texto) {
        if (!trava && texto.find(L"Copiando Arquivos do sistema") != std::wstring::npos)
            trava.reset(CreateFileW((S + L"Orv3Main.bpl").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    };
    std::wstring pergunta;
    dialogos.respostasModais.push_back(Responde(L"Sim", pergunta));
    {
        install::TrocaPainel troca(painel);
        EXPECT_TRUE(Executa(atualizacao));
    }
    ASSERT_TRUE(trava);
    EXPECT_NE(pergunta.find(L"1 arquivo não pôde ser copiado:\r" + S + L"Orv3Main.bpl"), std::wstring::npos)
        << os::ParaUtf8(pergunta);
    EXPECT_NE(pergunta.find(L"\r\rRestaurar a versão anterior?"), std::wstring::npos) << os::ParaUtf8(pergunta);
    trava.reset();
    EXPECT_EQ(DiferencasDeRetrato(antes, RetratoDaPasta(S)), std::vector<std::string>{});

    // The journal: the backup pass's copy serves the system's file, the module's file got its own
    // copy, what the run made is named, the run ended in failure and was restored.
    const std::wstring execucao = install::PastaDoBackup(atualizacao.Pedido());
    const install::DiarioLido diario = install::LeDiario(execucao + install::kArquivoDoDiario);
    auto entrada = [&](const std::wstring& caminho) -> const install::EntradaDiario* {
        for (const install::EntradaDiario& e : diario.entradas)
            if (os::MesmoNome(e.sCaminho, caminho)) return &e;
        return nullptr;
    };
    ASSERT_TRUE(entrada(S + L"OrvComponentes.bpl"));
    EXPECT_TRUE(os::MesmoNome(entrada(S + L"OrvComponentes.bpl")->sCopia, execucao + L"OrvComponentes.bpl"));
    ASSERT_TRUE(entrada(S + L"NFe\\novidade\\Extra.rtm"));
    EXPECT_EQ(entrada(S + L"NFe\\novidade\\Extra.rtm")->tipo, install::EntradaDiario::Tipo::Criado);
    ASSERT_TRUE(entrada(S + L"OrvNovo.bpl"));
    EXPECT_EQ(entrada(S + L"OrvNovo.bpl")->tipo, install::EntradaDiario::Tipo::Criado);
    ASSERT_TRUE(entrada(S + L"NFe\\novidade\\"));
    EXPECT_EQ(entrada(S + L"NFe\\novidade\\")->tipo, install::EntradaDiario::Tipo::Pasta);
    EXPECT_EQ(diario.fim, L"Falha");
    EXPECT_TRUE(diario.bRestaurada);
    EXPECT_NE(diario.irreversiveis.at(0).find(L"instalador de dependências da NF-e"), std::wstring::npos);

    // The log records the restore; a second restore of the same run is refused.
    std::wstring registro;
    for (const std::wstring& linha : os::LeLinhas(atualizacao.Registro.Arquivo())) registro += linha + L"\n";
    EXPECT_NE(registro.find(L"Restauração: restaurado " + S + L"OrvComponentes.bpl"), std::wstring::npos);
    EXPECT_NE(registro.find(L"Restauração: removido " + S + L"OrvNovo.bpl"), std::wstring::npos);
    EXPECT_NE(registro.find(L"Restauração: concluída"), std::wstring::npos);
    install::RegistroInstalacao outro;
    EXPECT_THROW(install::Restaura(execucao, S, outro), install::ERestauracaoRecusada);
    DeleteFileW((os::PastaDoPrograma() + L"CopiaOrv3Main.bpl.bat").c_str());
}

// An update killed in the middle leaves a journal without its final line: the next start says so
// before anything else and, with "Sim", restores it (a killed copy's temporary included).
TEST_F(Restauracao, AtualizacaoMortaEhOferecidaNaProximaAbertura) {
    const std::wstring execucao = AtualizacaoMorta();
    ASSERT_FALSE(DiferencasDeRetrato(antes, RetratoDaPasta(S)).empty());
    EXPECT_TRUE(install::ExecucaoInacabada(execucao));
    EXPECT_EQ(install::UltimaExecucao(B), execucao);

    wizard::TFmPrincipal reabertura;
    reabertura.sPastaDoPrograma = os::ExtraiPasta(A.substr(0, A.size() - 1));
    reabertura.edDirOrvana.SetText(S);
    reabertura.EdBackup.SetText(B);
    std::wstring pergunta;
    dialogos.respostasModais.push_back(Responde(L"Sim", pergunta));
    reabertura.FormShow();

    EXPECT_EQ(pergunta.rfind(L"A última instalação em " + S + L" não terminou", 0), 0u) << os::ParaUtf8(pergunta);
    EXPECT_EQ(DiferencasDeRetrato(antes, RetratoDaPasta(S)), std::vector<std::string>{});
    EXPECT_FALSE(install::ExecucaoInacabada(execucao));
}

// A restore killed in the middle is a journal without its final line too: run again, it ends where
// one whole restore ends.
TEST_F(Restauracao, RestauracaoMortaRepetidaTerminaIgual) {
    const std::wstring execucao = AtualizacaoMorta();
    install::RegistroInstalacao registro;
    {
        PainelQueMorre painel;
        painel.prosseguesAteMorrer = 2;  // the killed update named two changes: one undone, then the end
        install::TrocaPainel troca(painel);
        EXPECT_THROW(install::Restaura(execucao, S, registro), Morte);
    }
    EXPECT_TRUE(install::ExecucaoInacabada(execucao));
    EXPECT_FALSE(DiferencasDeRetrato(antes, RetratoDaPasta(S)).empty());

    const install::ResultadoRestauracao resultado = install::Restaura(execucao, S, registro);
    EXPECT_TRUE(resultado.Completa());
    EXPECT_EQ(DiferencasDeRetrato(antes, RetratoDaPasta(S)), std::vector<std::string>{});
    EXPECT_FALSE(install::ExecucaoInacabada(execucao));
}

// A first installation undone removes what it made but the databases (and the run's own record);
// what files cannot undo is named.
TEST_F(Restauracao, PrimeiraInstalacaoDesfeitaDeixaAsBases) {
    const std::wstring execucao = install::PastaDoBackup(principal.Pedido());
    install::RegistroInstalacao registro;
    const install::ResultadoRestauracao resultado = install::Restaura(execucao, S, registro);
    EXPECT_TRUE(resultado.Completa());
    EXPECT_EQ(resultado.sTipo, L"Primeira");
    Retrato esperado;
    for (const auto& [caminho, item] : RetratoDaPasta(S))
        if (!caminho.starts_with(L"Backup")) esperado[caminho] = item;
    std::vector<std::wstring> restantes;
    for (const auto& [caminho, item] : esperado) restantes.push_back(caminho);
    EXPECT_EQ(restantes, (std::vector<std::wstring>{L"DataBases", L"DataBases\\CEP.FDB", L"DataBases\\DADOSNPV.FDB",
                                                    L"DataBases\\dadosadm.fdb"}));
    std::wstring naoDesfeitos;
    for (const std::wstring& item : resultado.irreversiveis) naoDesfeitos += item + L"\n";
    for (const wchar_t* esperadoTexto : {L"registro do midas.dll", L"atalho \"Orvana\"", L"instalador de dependências da CT-e"})
        EXPECT_NE(naoDesfeitos.find(esperadoTexto), std::wstring::npos) << os::ParaUtf8(esperadoTexto);
}

// A first installation killed in the middle of a folder's copy, into a folder that already held a
// file of the customer's and an older copy of one the package brings: the folder's new files were
// announced together and only some of them were copied. Nothing that was there is named as created;
// the restore removes what the run made, passes over what it announced and never made, and puts
// the replaced file back.
using PrimeiraInstalacaoMorta = ExecucaoNoAssistente;
TEST_F(PrimeiraInstalacaoMorta, RestauracaoRemoveSoOQueAInstalacaoFez) {
    Pacote pacote;
    pacote.firebird = ServidorNoPacote::Nenhum;
    MontaPacote(A, pacote);
    NoSistema(L"Leia-me do cliente.txt", "do cliente");
    NoSistema(L"Orv3Fin.bpl", "versão antiga", HoraBase(-600));
    const Retrato antes = RetratoDaPasta(S);

    ASSERT_NO_FATAL_FAILURE(Passa(principal, wizard::tiPrimeiraInstalacao));
    PainelQueMorre painel;
    painel.aoStatus = [&](const std::wstring& texto) {
        if (texto.find(L"Copiando Arquivos do sistema") != std::wstring::npos) painel.copiasAteMorrer = 2;
    };
    {
        install::TrocaPainel troca(painel);
        EXPECT_THROW(Executa(principal), Morte);
    }
    const std::wstring execucao = install::PastaDoBackup(principal.Pedido());
    const install::DiarioLido diario = install::LeDiario(execucao + install::kArquivoDoDiario);
    EXPECT_FALSE(diario.Encerrado());
    int anunciadosSemCopia = 0;
    for (const install::EntradaDiario& e : diario.entradas) {
        if (e.tipo != install::EntradaDiario::Tipo::Criado) continue;
        for (const auto& [relativo, item] : antes)
            EXPECT_FALSE(os::MesmoNome(e.sCaminho, S + relativo)) << os::ParaUtf8(e.sCaminho);
        if (!Existe(e.sCaminho)) ++anunciadosSemCopia;
    }
    EXPECT_GT(anunciadosSemCopia, 0);
    ASSERT_FALSE(DiferencasDeRetrato(antes, RetratoDaPasta(S)).empty());

    // The databases, copied before the system's files, stay (as an undone first installation leaves them).
    install::RegistroInstalacao registro;
    EXPECT_TRUE(install::Restaura(execucao, S, registro).Completa());
    EXPECT_EQ(DiferencasDeRetrato(antes, RetratoDaPasta(S)),
              (std::vector<std::string>{"apareceu: DataBases", "apareceu: DataBases\\CEP.FDB",
                                        "apareceu: DataBases\\DADOSNPV.FDB", "apareceu: DataBases\\dadosadm.fdb"}));
    EXPECT_EQ(LeBytes(S + L"Orv3Fin.bpl"), "versão antiga");
    EXPECT_FALSE(install::ExecucaoInacabada(execucao));
}

// The checks come first and refuse, touching nothing: no journal, a backup copy that is not the
// one kept, a journal of another system folder or naming a file outside it.
TEST_F(Restauracao, RecusasNaoTocamNada) {
    const std::wstring execucao = AtualizacaoMorta();
    const Retrato meio = RetratoDaPasta(S);
    const std::wstring diario = execucao + install::kArquivoDoDiario;
    const std::string original = LeBytes(diario);
    auto comLinha = [&](const std::string& linha) { GravaBytes(diario, original + linha); };
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::wstring sistema;
        std::wstring mensagem;
    };
    const Caso casos[] = {
        {"sem diário", [&] { DeleteFileW(diario.c_str()); }, S, L"não tem o diário da instalação"},
        {"cópia alterada", [&] { GravaBytes(execucao + L"Orv3Main.bpl", "outra"); }, S,
         L"está faltando ou não é a que a instalação guardou"},
        {"outro sistema", [] {}, pasta / L"Outro\\", L"é de uma instalação em"},
        {"arquivo fora do sistema", [&] { comLinha(os::ParaUtf8(L"Criado\t" + pasta / L"fora.txt") + "\r\n"); }, S,
         L"fora da pasta do sistema"},
        {"linha truncada", [&] { comLinha("Criado\tC:\\x"); }, S, L"a linha não termina com CR LF"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The backup copy as it was, time included, to put back after each case.
        ASSERT_TRUE(CopyFileW((execucao + L"Orv3Main.bpl").c_str(), (pasta / L"guardada.bpl").c_str(), FALSE));
        caso.prepara();
        install::RegistroInstalacao registro;
        try {
            install::Restaura(execucao, caso.sistema, registro);
            ADD_FAILURE() << "não recusou";
        } catch (const install::ERestauracaoRecusada& erro) {
            EXPECT_NE(erro.Mensagem().find(caso.mensagem), std::wstring::npos) << os::ParaUtf8(erro.Mensagem());
        }
        EXPECT_EQ(DiferencasDeRetrato(meio, RetratoDaPasta(S)), std::vector<std::string>{});
        GravaBytes(diario, original);
        ASSERT_TRUE(CopyFileW((pasta / L"guardada.bpl").c_str(), (execucao + L"Orv3Main.bpl").c_str(), FALSE));
    }
}

// The journal notes each file once, before its first change: an existing one with its complete
// backup copy (the backup pass's when it holds that very file, else one of its own), a new one as
// created; the run's own folder is not the system's. With no journal open the hooks do nothing.
TEST(Diario, NotaCadaArquivoUmaVezComSuaCopia) {
    PastaTeste pasta;
    const std::wstring S = pasta / L"Sistema\\", E = pasta / L"Sistema\\Backup\\2024_03_10_12_00\\";
    CriaArquivo(S + L"a.bpl", "antigo", HoraBase());
    CriaArquivo(S + L"b.bpl", "do backup", HoraBase(1));
    CriaPastas(E);
    ASSERT_TRUE(CopyFileW((S + L"b.bpl").c_str(), (E + L"b.bpl").c_str(), TRUE));
    {
        install::Diario diario(E, S, L"Atualizacao");
        install::AnotaAntesDeGravar(S + L"a.bpl");
        CriaArquivo(S + L"a.bpl", "novo", HoraBase(5));  // the change itself
        install::AnotaAntesDeGravar(S + L"a.bpl");     // a later copy over it: the first state stays
        install::AnotaAntesDeGravar(S + L"b.bpl");
        install::AnotaAntesDeGravar(S + L"c.bpl");
        install::AnotaAntesDeGravar(S + L"sem\\pasta.rtm");  // announced, then never written: no folder
        install::AnotaAntesDeCriarPasta(S + L"N");
        install::AnotaAntesDeGravar(E + L"copia.bpl");
        // A file held open without sharing cannot get its copy: refused, and no line.
        CriaArquivo(S + L"t.bpl", "em uso");
        {
            os::HandleKernel trava(
                CreateFileW((S + L"t.bpl").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(trava);
            EXPECT_THROW(install::AnotaAntesDeGravar(S + L"t.bpl"), os::Exception);
        }
        diario.Encerra(install::FimDaExecucao::Concluida);
    }
    install::AnotaAntesDeGravar(S + L"d.bpl");
    const install::DiarioLido lido = install::LeDiario(E + install::kArquivoDoDiario);
    ASSERT_EQ(lido.entradas.size(), 5u);
    EXPECT_EQ(lido.sSistema, S);
    EXPECT_EQ(lido.sTipo, L"Atualizacao");
    EXPECT_EQ(lido.entradas[0].sCaminho, S + L"a.bpl");
    EXPECT_EQ(lido.entradas[0].sCopia, E + L"Substituidos\\a.bpl");
    EXPECT_EQ(LeBytes(lido.entradas[0].sCopia), "antigo");
    EXPECT_EQ(HoraDe(lido.entradas[0].sCopia), HoraBase());
    EXPECT_EQ(lido.entradas[0].iTamanho, 6u);
    EXPECT_EQ(lido.entradas[1].sCopia, E + L"b.bpl");
    EXPECT_EQ(lido.entradas[2].tipo, install::EntradaDiario::Tipo::Criado);
    EXPECT_EQ(lido.entradas[2].sCaminho, S + L"c.bpl");
    EXPECT_EQ(lido.entradas[4].tipo, install::EntradaDiario::Tipo::Pasta);
    EXPECT_EQ(lido.entradas[4].sCaminho, S + L"N\\");
    EXPECT_EQ(lido.fim, L"Concluida");

    // Restored: the first state of a.bpl with its time, whatever was announced and never made passed over.
    CriaArquivo(S + L"c.bpl", "criado");
    install::RegistroInstalacao registro;
    EXPECT_TRUE(install::Restaura(E, S, registro).Completa());
    EXPECT_EQ(LeBytes(S + L"a.bpl"), "antigo");
    EXPECT_EQ(HoraDe(S + L"a.bpl"), HoraBase());
    EXPECT_FALSE(Existe(S + L"c.bpl"));
}

// The files a folder's copy will create are noted together and are on disk before any of them is
// written, each once; what exists (its backup copy first), what is already noted and the run's own
// folder are left to the note of each file.
TEST(Diario, NotaOsNovosDeUmaPastaJuntos) {
    PastaTeste pasta;
    const std::wstring S = pasta / L"Sistema\\", E = pasta / L"Sistema\\Backup\\2024_03_10_12_00\\";
    CriaArquivo(S + L"existe.bpl", "antigo", HoraBase());
    CriaPastas(E);
    install::Diario diario(E, S, L"Primeira");
    install::AnotaAntesDeGravar(S + L"antes.bpl");
    install::AnotaAntesDeCriar({S + L"a.bpl", S + L"existe.bpl", S + L"A.BPL", S + L"antes.bpl", E + L"copia.bpl",
                                S + L"N\\b.rtm"});
    auto criados = [&] {
        std::vector<std::wstring> nomes;
        for (const install::EntradaDiario& e : install::InterpretaDiario(LeBytes(diario.Arquivo())).entradas)
            nomes.push_back((e.tipo == install::EntradaDiario::Tipo::Criado ? L"Criado " : L"Substituido ") +
                            e.sCaminho.substr(S.size()));
        return nomes;
    };
    EXPECT_EQ(criados(), (std::vector<std::wstring>{L"Criado antes.bpl", L"Criado a.bpl", L"Criado N\\b.rtm"}));
    install::AnotaAntesDeGravar(S + L"a.bpl");
    install::AnotaAntesDeGravar(S + L"existe.bpl");
    install::AnotaAntesDeCriar({S + L"a.bpl", S + L"N\\b.rtm"});  // a later pass
    EXPECT_EQ(criados(), (std::vector<std::wstring>{L"Criado antes.bpl", L"Criado a.bpl", L"Criado N\\b.rtm",
                                                    L"Substituido existe.bpl"}));
    EXPECT_EQ(LeBytes(E + L"Substituidos\\existe.bpl"), "antigo");
}

// A folder the copy makes (as every folder of a first installation): its new files are announced
// together too, after the folder's own line, so a copy cut off after the first file leaves the
// others named; the restore passes over those and removes the folder.
TEST(Diario, PastaNovaTemSeusArquivosAnunciadosJuntos) {
    PastaTeste pasta;
    const std::wstring S = pasta / L"Sistema\\", E = pasta / L"Sistema\\Backup\\2024_03_10_12_00\\";
    const std::wstring origem = pasta / L"origem\\";
    for (const wchar_t* nome : {L"a.bpl", L"b.bpl", L"c.bpl"}) CriaArquivo(origem + nome, "novo", HoraBase());
    CriaPastas(E);
    {
        install::Diario diario(E, S, L"Primeira");
        PainelQueMorre painel;
        painel.copiasAteMorrer = 1;
        install::TrocaPainel troca(painel);
        EXPECT_THROW(install::CopiaPasta(origem, S + L"Nova\\", L"*.*", L"Copiando", false, L""), Morte);
    }
    std::vector<std::wstring> linhas;
    for (const install::EntradaDiario& e : install::LeDiario(E + install::kArquivoDoDiario).entradas)
        linhas.push_back((e.tipo == install::EntradaDiario::Tipo::Pasta ? L"Pasta " : L"Criado ") +
                         e.sCaminho.substr(S.size()));
    ASSERT_FALSE(linhas.empty());
    std::sort(linhas.begin() + 1, linhas.end());  // the files in the listing's order
    EXPECT_EQ(linhas, (std::vector<std::wstring>{L"Pasta Nova\\", L"Criado Nova\\a.bpl", L"Criado Nova\\b.bpl",
                                                 L"Criado Nova\\c.bpl"}));
    install::RegistroInstalacao registro;
    EXPECT_TRUE(install::Restaura(E, S, registro).Completa());
    EXPECT_FALSE(os::PastaExiste(S + L"Nova"));
}

// The journal's reader takes nothing but its own lines, in their places.
TEST(Diario, LeituraEstrita) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string inicio = bom + "Inicio\t2024-03-10 12:00:00\tC:\\Norvik\\\tAtualizacao\r\n";
    struct Caso {
        const char* nome;
        std::string bytes;
        const wchar_t* erro;  // empty: accepted
    };
    const Caso casos[] = {
        {"completo",
         inicio + "Substituido\tC:\\Norvik\\a.bpl\tC:\\Norvik\\Backup\\x\\a.bpl\t3\t133\r\nCriado\tC:\\Norvik\\b.bpl\r\n"
                  "Pasta\tC:\\Norvik\\N\\\r\nIrreversivel\tum programa\r\nFim\tFalha\r\nRestauracao\t2024-03-10 "
                  "12:10:00\r\nRemovido\tC:\\Norvik\\b.bpl\r\nFim\tRestaurada\r\n",
         L""},
        {"sem marca", inicio.substr(3), L"linha 1: falta a marca de UTF-8"},
        {"vazio", bom, L"o diário está vazio"},
        {"sem início", bom + "Criado\tC:\\Norvik\\b.bpl\r\n", L"linha 1: o diário não começa"},
        {"campo a mais", inicio + "Criado\tC:\\Norvik\\b.bpl\textra\r\n", L"linha 2: a linha tem dois campos"},
        {"caminho relativo", inicio + "Criado\tNorvik\\b.bpl\r\n", L"linha 2: caminho inválido"},
        {"nível ..", inicio + "Criado\tC:\\Norvik\\..\\Windows\\b.dll\r\n", L"linha 2: caminho inválido"},
        {"prefixo de dispositivo", inicio + "Criado\t\\\\?\\C:\\Norvik\\b.bpl\r\n", L"linha 2: caminho inválido"},
        {"repetido", inicio + "Criado\tC:\\Norvik\\b.bpl\r\nCriado\tc:\\norvik\\B.BPL\r\n",
         L"linha 3: o caminho já apareceu"},
        {"tamanho não numérico", inicio + "Substituido\tC:\\Norvik\\a\tC:\\B\\a\t-3\t1\r\n",
         L"linha 2: tamanho ou hora inválidos"},
        {"mudança depois do fim", inicio + "Fim\tConcluida\r\nCriado\tC:\\Norvik\\b.bpl\r\n",
         L"linha 3: linha inesperada"},
        {"depois de restaurada", inicio + "Restauracao\tx\r\nFim\tRestaurada\r\nRestauracao\ty\r\n",
         L"linha 4: linha inesperada"},
        {"UTF-8 inválido", inicio + "Criado\tC:\\Norvik\\\xC3(.bpl\r\n", L"linha 2: o texto não está em UTF-8"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        try {
            const install::DiarioLido lido = install::InterpretaDiario(caso.bytes);
            EXPECT_EQ(std::wstring(caso.erro), L"");
            EXPECT_EQ(lido.entradas.size(), 3u);
            EXPECT_TRUE(lido.Encerrado());
        } catch (const os::Exception& erro) {
            EXPECT_EQ(erro.Mensagem().rfind(caso.erro, 0), 0u) << os::ParaUtf8(erro.Mensagem());
            EXPECT_NE(std::wstring(caso.erro), L"");
        }
    }
}

}  // namespace
