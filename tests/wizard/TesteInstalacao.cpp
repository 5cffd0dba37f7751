// The summary built from the wizard's choices, and the run that carries it out in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "install/Copia.h"
#include "install/Execucao.h"
#include "install/ManifestoPacote.h"
#include "install/MotorInstalacao.h"
#include "install/PainelMotor.h"
#include "install/Rotinas.h"
#include "os/Excecoes.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "ui/Container.h"
#include "ui/Label.h"
#include "wizard/FmPrincipal.h"

namespace {

struct Encerrou {};

// Records every call as text, and can give up (the silent abort) on a chosen call.
class MotorGravador : public install::MotorInstalacao {
public:
    std::vector<std::string> chamadas;
    size_t abortaNaChamada = SIZE_MAX;

    void InstalaFirebird() override { Grava("Firebird"); }
    void InstalaVersao(bool bNovaEstacao, const std::wstring& sArqCam) override {
        Grava("InstalaVersao(" + std::to_string(bNovaEstacao) + "," + os::ParaUtf8(sArqCam) + ")");
    }
    void BackupVersao() override { Grava("BackupVersao"); }
    void AtualizaVersao() override { Grava("AtualizaVersao"); }
    void InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia, const std::wstring& sCab,
                           const std::wstring& sPasta) override {
        Grava("Componente(" + std::to_string(bAtualizacao) + std::to_string(bBackup) + std::to_string(bArquivos) +
              std::to_string(bDependencia) + "," + os::ParaUtf8(sCab) + "," + os::ParaUtf8(sPasta) + ")");
    }

private:
    void Grava(const std::string& chamada) {
        chamadas.push_back(chamada);
        if (chamadas.size() == abortaNaChamada) throw os::EAbort();
    }
};

class Resumo : public ::testing::Test {
protected:
    Resumo()
        : terminador_([] { throw Encerrou{}; }), pausa_([this](unsigned ms) {
              pausas.push_back(ms);
              if (aoPausar) aoPausar(ms);
          }) {
        f.Motor = &motor;
    }

    std::vector<std::wstring> Linhas() {
        f.jvwPageResumoEnterPage();
        return f.MeResumo.Lines().Todas();
    }
    // Runs the summary; true when the run ended the program.
    bool Executa() {
        try {
            f.ExecutaInstalacao();
        } catch (const Encerrou&) {
            return true;
        }
        return false;
    }

    DialogosRoteirizados dialogos;
    MotorGravador motor;
    std::vector<unsigned> pausas;
    std::function<void(unsigned)> aoPausar;  // runs at each pause, after it is noted
    wizard::TFmPrincipal f;

private:
    install::TrocaTerminador terminador_;
    install::TrocaPausa pausa_;
};

// On a shown window a file's status line waits for the window's next turn, but never shows behind
// what came after it: a message puts it up first, and a later status line takes its place.
TEST_F(Resumo, LinhaDeCopiaNaJanelaAntesDaMensagemENuncaSobreOStatusSeguinte) {
    f.OnShow = nullptr;
    f.Show();
    ASSERT_NE(f.LbStatus.Janela(), nullptr);
    install::Painel().MostraCopia(L"Passo", L"C:\\Pacote\\a.bpl", L"C:\\Norvik\\a.bpl");
    install::Painel().Mensagem(install::TipoMensagem::Aviso, L"Primeiro aviso");
    EXPECT_EQ(f.LbStatus.Caption(), install::TextoStatusCopia(L"Passo", L"C:\\Pacote\\a.bpl", L"C:\\Norvik\\a.bpl"));

    install::Painel().MostraCopia(L"Passo", L"C:\\Pacote\\b.bpl", L"C:\\Norvik\\b.bpl");
    install::Painel().MostraStatus(L"Instalando Versão....\rCriando Atalho");
    install::Painel().Mensagem(install::TipoMensagem::Aviso, L"Segundo aviso");
    EXPECT_EQ(f.LbStatus.Caption(), L"Instalando Versão....\rCriando Atalho");
    EXPECT_EQ(dialogos.Textos(), (std::vector<std::wstring>{L"Primeiro aviso", L"Segundo aviso"}));
}

TEST_F(Resumo, PrimeiraInstalacaoCompleta) {
    f.CkTipoInstalacao.SetItemIndex(wizard::tiPrimeiraInstalacao);
    f.CkInstalarFirebird.SetChecked(true);
    for (auto& modulo : f.Modulos()) modulo.instalar.SetChecked(true);
    EXPECT_EQ(Linhas(), (std::vector<std::wstring>{
                            L"- Firebird", L"- Instalação da Versão", L"- Instalação da NF-e", L"- Instalação da GNRE",
                            L"- Instalação da NFC-e", L"- Instalação da CFeSat", L"- Instalação da NFS-e",
                            L"- Instalação da CT-e", L"- Instalação da MDF-e", L"- Instalação da SPED ReInf"}));

    f.CkAbrirSistema.SetChecked(true);
    f.edDirOrvana.SetText(L"C:\\NaoExiste\\Norvik\\");
    EXPECT_TRUE(Executa());
    EXPECT_EQ(motor.chamadas,
              (std::vector<std::string>{
                  "Firebird", "InstalaVersao(0,)", "Componente(0011,NF-e,NFe)", "Componente(0011,GNRE,GNRE)",
                  "Componente(0011,NFC-e,NFCe)", "Componente(0011,CFeSat,SAT)", "Componente(0011,NFS-e,NFSe)",
                  "Componente(0011,CT-e,CTe)", "Componente(0011,MDF-e,MDFe)", "Componente(0011,SPED ReInf,ReInf)"}));
    // The system is opened a second after the last line; no message.
    EXPECT_EQ(pausas, std::vector<unsigned>{1000});
    EXPECT_TRUE(dialogos.exibidas.empty());
}

TEST_F(Resumo, AtualizacaoComSoNFeEDependenciasApenas) {
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    f.CaixaChamada(L"CkInstalarNFe").SetChecked(true);
    EXPECT_EQ(Linhas(), (std::vector<std::wstring>{L"- Backup da Versão", L"- Atualização da Versão",
                                                   L"- Backup da NF-e", L"- Atualização da NF-e"}));
    // "Apenas Dependências" changes the flags of the run, not the summary.
    f.CaixaChamada(L"CkNFeApenasDependencias").SetChecked(true);
    EXPECT_EQ(Linhas().size(), 4u);
    f.CkAbrirSistema.SetChecked(false);
    EXPECT_TRUE(Executa());
    EXPECT_EQ(motor.chamadas, (std::vector<std::string>{"BackupVersao", "AtualizaVersao", "Componente(0100,NF-e,NFe)",
                                                        "Componente(1001,NF-e,NFe)"}));
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].titulo, L"Informação");
    EXPECT_TRUE(pausas.empty());
}

TEST_F(Resumo, CasosDoResumo) {
    struct Caso {
        const char* nome;
        std::function<void(wizard::TFmPrincipal&)> prepara;
        std::vector<std::wstring> esperado;
    };
    const Caso casos[] = {
        {"somente pacotes",
         [](wizard::TFmPrincipal& f) {
             f.CkTipoInstalacao.SetItemIndex(wizard::tiPrimeiraInstalacao);
             f.ckSomentePacotes.SetChecked(true);
             f.CaixaChamada(L"CkInstalarGNRE").SetChecked(true);
         },
         {L"- Instalação da GNRE"}},
        {"módulo de página desabilitada",
         [](wizard::TFmPrincipal& f) {
             f.CkTipoInstalacao.SetItemIndex(wizard::tiNovaEstacao);
             f.CaixaChamada(L"CkInstalarSAT").SetChecked(true);
             f.PaginaChamada(L"JvPageSAT").SetEnabled(false);
         },
         {L"- Instalação da Versão"}},
        {"Firebird com a página desabilitada",
         [](wizard::TFmPrincipal& f) {
             f.CkTipoInstalacao.SetItemIndex(wizard::tiPrimeiraInstalacao);
             f.CkInstalarFirebird.SetChecked(true);
             f.jvFirebird.SetEnabled(false);
         },
         {L"- Instalação da Versão"}},
        {"pacote sem o sistema, sem tipo",
         [](wizard::TFmPrincipal& f) {
             f.jvwPageSistema.SetEnabled(false);
             f.CaixaChamada(L"CkInstalarCTe").SetChecked(true);
             f.CkInstalarFirebird.SetChecked(true);
         },
         {L"- Firebird", L"- Backup da CT-e", L"- Atualização da CT-e"}},
        {"nada escolhido",
         [](wizard::TFmPrincipal& f) {
             f.CkTipoInstalacao.SetItemIndex(wizard::tiPrimeiraInstalacao);
             f.jvwPageSistema.SetEnabled(false);
         },
         {}},
    };
    for (const Caso& caso : casos) {
        wizard::TFmPrincipal outro;
        caso.prepara(outro);
        outro.jvwPageResumoEnterPage();
        EXPECT_EQ(outro.MeResumo.Lines().Todas(), caso.esperado) << caso.nome;
    }
}

TEST_F(Resumo, NovaEstacaoPassaOCaminhoDigitadoMesmoVazio) {
    f.CkTipoInstalacao.SetItemIndex(wizard::tiNovaEstacao);
    f.CkAbrirSistema.SetChecked(false);
    for (const std::wstring& caminho : {std::wstring(L"servidor/3060:D:\\Dados\\DADOSADM.FDB"), std::wstring()}) {
        motor.chamadas.clear();
        f.EdArqCam.SetText(caminho);
        Linhas();
        EXPECT_TRUE(Executa());
        EXPECT_EQ(motor.chamadas, std::vector<std::string>{"InstalaVersao(1," + os::ParaUtf8(caminho) + ")"});
    }
}

TEST_F(Resumo, NadaEscolhidoSoTermina) {
    f.jvwPageSistema.SetEnabled(false);
    f.CkInstalarFirebird.SetChecked(false);
    f.CkAbrirSistema.SetChecked(false);
    EXPECT_TRUE(Executa());
    EXPECT_TRUE(motor.chamadas.empty());
    EXPECT_EQ(dialogos.exibidas.size(), 1u);
}

TEST_F(Resumo, OperacaoQueDesisteParaOResto) {
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    f.CaixaChamada(L"CkInstalarNFe").SetChecked(true);
    f.CkInstalarFirebird.SetChecked(true);
    Linhas();
    motor.abortaNaChamada = 2;  // the system's backup gives up
    f.jvWizard.SetActivePage(&f.jvwPageResumo);
    // Next reaches the installing page, whose run stops at the abort: no end, no message, no start.
    EXPECT_THROW(f.jvWizard.ClicaNext(), os::EAbort);
    EXPECT_EQ(motor.chamadas, (std::vector<std::string>{"Firebird", "BackupVersao"}));
    EXPECT_EQ(f.jvWizard.ActivePage(), &f.jvwPageInstalando);
    EXPECT_TRUE(dialogos.exibidas.empty());
    EXPECT_TRUE(pausas.empty());
}

// Before anything is touched: a file the update would replace is held open by a program. "Cancelar"
// brings the wizard back to the summary, with no backup folder and no log made; Next there looks
// again, and the run that then starts has one backup folder, whose log holds both attempts.
TEST_F(Resumo, ArquivoEmUsoPerguntaAntesDeTocarEmQualquerCoisa) {
    PastaTeste pasta;
    const std::wstring pacote = pasta / L"Arquivos\\";
    const std::wstring S = pasta / L"Norvik\\";
    for (const std::wstring& nova : {pacote, pacote + L"Versao_Sistema", S}) CreateDirectoryW(nova.c_str(), nullptr);
    GravaBytes(pacote + L"Versao_Sistema\\Sistema.exe", "novo");
    GravaBytes(S + L"Sistema.exe", "antigo");
    DefineHoraGravacao(S + L"Sistema.exe", 2020, 1, 1, 10, 0);
    f.sPastaDoPrograma = pasta.Caminho();
    f.sDataHora = L"2024_03_10_12_00";
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    f.CkAbrirSistema.SetChecked(false);
    f.edDirOrvana.SetText(S);
    f.jvWizard.SetActivePage(&f.jvwPageResumo);

    os::HandleKernel sistemaAberto(
        CreateFileW((S + L"Sistema.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(sistemaAberto);
    std::wstring pergunta;
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        for (ui::Controle* filho : form.Filhos())
            if (auto* rotulo = dynamic_cast<ui::Label*>(filho)) pergunta += rotulo->Caption();
        return ClicaBotao(form, L"Cancelar");
    });
    f.jvWizard.ClicaNext();
    EXPECT_EQ(f.jvWizard.ActivePage(), &f.jvwPageResumo);
    EXPECT_NE(pergunta.find(L"Os arquivos abaixo estão em uso e não podem ser substituídos:"), std::wstring::npos);
    EXPECT_NE(pergunta.find(S + L"Sistema.exe"), std::wstring::npos);
    EXPECT_EQ(f.LbStatus.Caption(), L"Verificando arquivos antes da instalação...");
    ASSERT_EQ(dialogos.exibidas.size(), 2u);
    EXPECT_EQ(dialogos.exibidas[1].texto, L"Instalação não iniciada: nenhum arquivo foi alterado.");
    EXPECT_TRUE(motor.chamadas.empty());
    EXPECT_FALSE(os::PastaExiste(S + L"Backup"));

    dialogos.respostasModais.push_back([&](ui::Form& form) {
        sistemaAberto.reset();  // the person closes the system meanwhile
        return ClicaBotao(form, L"Tentar novamente");
    });
    EXPECT_THROW(f.jvWizard.ClicaNext(), Encerrou);
    EXPECT_EQ(motor.chamadas, (std::vector<std::string>{"BackupVersao", "AtualizaVersao"}));
    EXPECT_EQ(LeBytes(S + L"Sistema.exe"), "antigo");  // the recorder copies nothing
    const std::wstring registro = S + L"Backup\\2024_03_10_12_00\\Instalacao.log";
    std::wstring texto;
    for (const std::wstring& linha : os::LeLinhas(registro)) texto += linha + L"\n";
    for (const wchar_t* esperado :
         {L"Resposta: Cancelar", L"Informação: Instalação não iniciada", L"Resposta: Tentar novamente",
          L"Resumo: - Atualização da Versão"})
        EXPECT_NE(texto.find(esperado), std::wstring::npos) << os::ParaUtf8(esperado) << "\n" << os::ParaUtf8(texto);
    EXPECT_FALSE(os::PastaExiste(S + L"Backup\\2024_03_10_12_00_2"));
}

// A package that does not match its manifest: the error names the first ten files, and the wizard goes
// back to the summary with nothing touched. Made whole again, the same Next runs.
TEST_F(Resumo, PacoteQueNaoConfereComOManifestoVoltaAoResumo) {
    PastaTeste pasta;
    const std::wstring pacote = pasta / L"Arquivos\\";
    const std::wstring S = pasta / L"Norvik\\";
    GravaComPastas(pacote + L"Versao_Sistema\\Sistema.exe", "novo");
    GravaComPastas(S + L"Sistema.exe", "antigo");
    const auto bpl = [&](int i) { return pacote + L"Versao_Sistema\\p" + std::to_wstring(i) + L".bpl"; };
    for (int i = 0; i < 12; ++i) GravaBytes(bpl(i), "bpl");
    install::GravaManifesto(pasta.Caminho(), install::ArquivosDoInstalador(pasta.Caminho(), {}, {}), pasta / install::kManifestoDoPacote);
    for (int i = 0; i < 12; ++i) GravaBytes(bpl(i), "BPL");
    f.sPastaDoPrograma = pasta.Caminho();
    f.sDataHora = L"2024_03_10_12_00";
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    f.CkAbrirSistema.SetChecked(false);
    f.edDirOrvana.SetText(S);
    f.jvWizard.SetActivePage(&f.jvwPageResumo);
    std::wstring erro;
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        // The message's label lies on a panel of the form.
        const std::function<void(const ui::Container&)> le = [&](const ui::Container& container) {
            for (ui::Controle* filho : container.Filhos()) {
                if (auto* rotulo = dynamic_cast<ui::Label*>(filho)) erro += rotulo->Caption();
                if (auto* dentro = dynamic_cast<ui::Container*>(filho)) le(*dentro);
            }
        };
        le(form);
        return ClicaBotao(form, L"OK");
    });

    f.jvWizard.ClicaNext();
    // The dialog breaks long lines at blanks with CR LF; the message's own breaks are a lone CR.
    for (size_t quebra; (quebra = erro.find(L"\r\n")) != std::wstring::npos;) erro.replace(quebra, 2, L" ");
    EXPECT_EQ(f.jvWizard.ActivePage(), &f.jvwPageResumo);
    EXPECT_NE(erro.find(L"O pacote de instalação não confere com o seu manifesto (Arquivos\\Manifesto.txt)"),
              std::wstring::npos)
        << os::ParaUtf8(erro);
    EXPECT_NE(erro.find(L"12 arquivos não conferem:\rArquivos\\Versao_Sistema\\p0.bpl: conteúdo diferente do "
                        L"manifesto (SHA-256)\rArquivos\\Versao_Sistema\\p1.bpl"),
              std::wstring::npos)
        << os::ParaUtf8(erro);
    EXPECT_NE(erro.find(L"p7.bpl: conteúdo diferente do manifesto (SHA-256)\r... e mais 2."), std::wstring::npos)
        << os::ParaUtf8(erro);
    // Every file on a status line of its own, which the log keeps.
    EXPECT_EQ(f.LbStatus.Caption(),
              L"Pacote danificado: Arquivos\\Versao_Sistema\\p9.bpl: conteúdo diferente do manifesto (SHA-256)");
    ASSERT_EQ(dialogos.exibidas.size(), 2u);
    EXPECT_EQ(dialogos.exibidas[1].texto, L"Instalação não iniciada: nenhum arquivo foi alterado.");
    EXPECT_TRUE(motor.chamadas.empty());
    EXPECT_FALSE(os::PastaExiste(S + L"Backup"));
    EXPECT_EQ(LeBytes(S + L"Sistema.exe"), "antigo");

    for (int i = 0; i < 12; ++i) GravaBytes(bpl(i), "bpl");
    EXPECT_THROW(f.jvWizard.ClicaNext(), Encerrou);
    EXPECT_EQ(motor.chamadas, (std::vector<std::string>{"BackupVersao", "AtualizaVersao"}));
}

// The look before the run keeps the window answering while it walks the folders: Cancel pressed
// meanwhile asks, and "Sim" ends the program before anything is touched.
TEST_F(Resumo, CancelarFuncionaDuranteAVerificacao) {
    PastaTeste pasta;
    const std::wstring pacote = pasta / L"Arquivos\\";
    const std::wstring S = pasta / L"Norvik\\";
    GravaComPastas(pacote + L"Versao_Sistema\\Sistema.exe", "novo");
    GravaComPastas(S + L"Sistema.exe", "antigo");
    f.sPastaDoPrograma = pasta.Caminho();
    f.OnShow = nullptr;  // the wizard's opening looks for a package and an engine this test has not
    f.Show();
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    f.edDirOrvana.SetText(S);
    f.jvWizard.SetActivePage(&f.jvwPageResumo);

    // Clicks Cancel as the look starts: only a look that lets messages run sees the click.
    class PainelQueCancela : public install::PainelMotor {
    public:
        explicit PainelQueCancela(wizard::TFmPrincipal& f) : f_(f) {}
        void RegistraNaoCopiado(const std::wstring&) override {}
        void MostraStatus(const std::wstring& sTexto) override {
            status.push_back(sTexto);
            PostMessageW(f_.jvWizard.Botao(ui::BotaoWizard::Cancel).Janela(), BM_CLICK, 0, 0);
        }
        std::vector<std::wstring> status;

    private:
        wizard::TFmPrincipal& f_;
    } painel(f);
    install::TrocaPainel troca(painel);
    std::wstring pergunta;
    dialogos.respostasModais.push_back([&](ui::Form& form) {
        for (ui::Controle* filho : form.Filhos())
            if (auto* rotulo = dynamic_cast<ui::Label*>(filho)) pergunta += rotulo->Caption();
        return ClicaBotao(form, L"Sim");
    });

    EXPECT_THROW(f.jvWizard.ClicaNext(), Encerrou);
    EXPECT_EQ(painel.status, std::vector<std::wstring>{L"Verificando arquivos antes da instalação..."});
    EXPECT_EQ(pergunta, L"Você realmente deseja cancelar a instalação do Orvana 3?");
    EXPECT_TRUE(motor.chamadas.empty());
    EXPECT_FALSE(os::PastaExiste(S + L"Backup"));
    f.Hide();
}

// The ending names only what is still not copied: a file a pass gave up on and a later pass copied
// is not named, and the system starts; a file held through every pass is named once.
TEST_F(Resumo, FinalHonestoNomeiaSoOQueFicouSemCopiar) {
    class MotorQueCopia : public MotorGravador {
    public:
        std::wstring origem, destino;
        void AtualizaVersao() override { install::CopiaPastaTresVezes(origem, destino, L"*.*", L"", false, L""); }
    } copia;
    PastaTeste pasta;
    const std::wstring nome = L"travado_" + std::to_wstring(GetCurrentProcessId()) + L".bpl";
    copia.origem = pasta / L"origem\\";
    copia.destino = pasta / L"Norvik\\";
    GravaComPastas(copia.origem + nome, "novo");
    GravaComPastas(pasta / L"Arquivos\\vazio.txt", "");  // a package with nothing to look at
    f.sPastaDoPrograma = pasta.Caminho();
    f.Motor = &copia;
    f.edDirOrvana.SetText(copia.destino);
    f.CkAbrirSistema.SetChecked(true);

    struct Caso {
        const char* nome;
        bool liberaNaSegunda;
        std::vector<unsigned> pausas;  // the batches, the pauses between passes, the second before the start
    };
    const Caso casos[] = {
        {"liberado na segunda passada", true, {1000, 200, 1000}},
        {"travado em todas", false, {1000, 200, 1000, 200, 1000}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        GravaComPastas(copia.destino + nome, "antigo");
        DefineHoraGravacao(copia.destino + nome, 2020, 1, 1, 10, 0);
        os::HandleKernel trava(
            CreateFileW((copia.destino + nome).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(trava);
        aoPausar = [&](unsigned ms) {
            if (ms == 200 && caso.liberaNaSegunda) trava.reset();
        };
        pausas.clear();
        dialogos.exibidas.clear();
        f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);

        EXPECT_TRUE(Executa());
        trava.reset();
        EXPECT_EQ(pausas, caso.pausas);
        if (caso.liberaNaSegunda) {
            EXPECT_EQ(LeBytes(copia.destino + nome), "novo");
            ASSERT_EQ(dialogos.exibidas.size(), 1u);  // the first pass's warning, and no ending's
            EXPECT_EQ(dialogos.exibidas[0].texto.rfind(L" Não foi possível copiar arquivo ", 0), 0u);
            EXPECT_TRUE(f.NaoCopiados().empty());
        } else {
            ASSERT_EQ(dialogos.exibidas.size(), 4u);  // a warning per pass, then the ending
            EXPECT_EQ(dialogos.exibidas[3].texto, L"A instalação terminou, mas 1 arquivo não pôde ser copiado:\r" +
                                                      copia.destino + nome +
                                                      L"\rFeche os programas que usam esses arquivos e execute o "
                                                      L"instalador novamente.");
        }
    }
    DeleteFileW((os::PastaDoPrograma() + L"Copia" + nome + L".bat").c_str());
}

// A run that left files behind says so at its end, and does not start the system over them.
TEST_F(Resumo, FinalHonestoQuandoArquivoNaoFoiCopiado) {
    class MotorQueNaoCopia : public MotorGravador {
    public:
        void AtualizaVersao() override {
            MotorGravador::AtualizaVersao();
            install::Painel().RegistraNaoCopiado(L"C:\\Norvik\\Sistema.exe");
        }
    } naoCopia;
    f.Motor = &naoCopia;
    f.CkAbrirSistema.SetChecked(true);
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    EXPECT_TRUE(Executa());
    EXPECT_TRUE(pausas.empty()) << "the system is not started";
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].texto,
              L"A instalação terminou, mas 1 arquivo não pôde ser copiado:\r"
              L"C:\\Norvik\\Sistema.exe\r"
              L"Feche os programas que usam esses arquivos e execute o instalador novamente.");
    EXPECT_EQ(dialogos.exibidas[0].flags, unsigned(MB_OK | MB_ICONWARNING));
}

}  // namespace

namespace {

// A panel that takes on only the status lines, as the release's progress window does.
class PainelSoDeStatus : public install::PainelMotor {
public:
    void MostraStatus(const std::wstring& sTexto) override { status.push_back(sTexto); }
    void RegistraNaoCopiado(const std::wstring&) override {}
    std::vector<std::wstring> status;
};

// What a panel put over the wizard's does not take on goes to the wizard's: its messages in their
// own boxes, its questions with the answer given, and its turns to let the window answer, which
// run the pending messages once their time has come.
TEST_F(Resumo, PainelPorCimaDoAssistentePassaAdianteOQueNaoAtende) {
    PainelSoDeStatus painel;
    install::TrocaPainel troca(painel);
    dialogos.respostasModais.push_back([](ui::Form& form) { return ClicaBotao(form, L"Não"); });

    install::Painel().Mensagem(install::TipoMensagem::Aviso, L"um aviso");
    install::Painel().Mensagem(install::TipoMensagem::Simples, L"uma mensagem");
    EXPECT_EQ(install::Painel().Pergunta(L"Continuar?", {L"Sim", L"Não"}), L"Não");
    EXPECT_THROW(install::Interrompe(L"um erro"), os::EAbort);
    ASSERT_EQ(dialogos.exibidas.size(), 4u);
    EXPECT_EQ(dialogos.exibidas[0].texto, L"um aviso");
    EXPECT_EQ(dialogos.exibidas[0].flags, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(dialogos.exibidas[1].texto, L"uma mensagem");
    EXPECT_EQ(dialogos.exibidas[1].flags, unsigned(MB_OK));
    EXPECT_EQ(dialogos.exibidas[2].tipo, ExibicaoRegistrada::Tipo::Modal);
    EXPECT_EQ(dialogos.exibidas[3].tipo, ExibicaoRegistrada::Tipo::Modal);
    EXPECT_EQ(dialogos.exibidas[3].texto, L"Erro");

    const UINT kMarca = WM_APP + 26;
    PostThreadMessageW(GetCurrentThreadId(), kMarca, 0, 0);
    Sleep(40);  // longer than the wizard's interval between two turns
    install::Painel().Prossegue();
    MSG mensagem;
    EXPECT_FALSE(PeekMessageW(&mensagem, nullptr, kMarca, kMarca, PM_NOREMOVE));
    EXPECT_TRUE(painel.status.empty());
}

// With no panel left to ask, nothing is shown and a question gets its last answer, the one that
// changes nothing ("Cancelar" on the files in use).
TEST(PainelVazio, PerguntaRecebeAUltimaResposta) {
    DialogosRoteirizados dialogos;
    EXPECT_EQ(install::Painel().Pergunta(L"Em uso", {L"Tentar novamente", L"Cancelar"}), L"Cancelar");
    install::Painel().Mensagem(install::TipoMensagem::Aviso, L"um aviso");
    EXPECT_THROW(install::Interrompe(L"um erro"), os::EAbort);
    EXPECT_TRUE(dialogos.exibidas.empty());
}

}  // namespace
