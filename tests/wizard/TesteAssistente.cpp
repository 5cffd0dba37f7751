// The wizard on real package folders: what it finds when it opens, the defaults of each
// installation type, the validation of its pages, the folder dialog and cancelling.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <stdexcept>

#include "install/BplsEspecificas.h"
#include "install/Execucao.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Utf8.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "tests/progcenso/EntradasDesinstalacao.h"
#include "wizard/FmPrincipal.h"

namespace {

// Thrown by the fixture's terminator, so a test sees the program end as an exception that
// EXPECT_THROW can catch, and the test process keeps running.
struct Encerrou {};

// Warning expected when an update points at a folder that the wizard does not take as an installed
// system. Both the page validation test and the folder dialog test check for it.
const wchar_t* const kAvisoAtualizacao =
    L"Diretório inválido para a opção \"Atualização\"\r\nO instalador não conseguiu encontrar arquivos "
    L"\"Orv3Main.bpl\" e \"Sistema.exe\" dentro da pasta indicada.\r\nPara instalações \"Novas\" utilize a opção "
    L"\"Primeira Instalação\" ou \"Instalação de Nova Estação\"";

// Each test gets a fresh program folder, scripted dialogs, a terminator that throws Encerrou, and
// a main form aimed at that folder. The folder starts empty, so the package probes find only what
// the test writes.
class Assistente : public ::testing::Test {
protected:
    Assistente() : terminador_([] { throw Encerrou{}; }) {
        // This runs after every member initializer, so both programa and f already exist here.
        f.sPastaDoPrograma = programa.Caminho();
    }

    // A file in the program's folder (folders made as needed).
    void Arquivo(const std::wstring& relativo, const std::string& conteudo = "x") {
        // The search starts at index 3, past the backslash of the drive prefix. Each later
        // backslash then closes one more ancestor folder, so for X:\t\A\f.exe the loop creates
        // X:\t and then X:\t\A before the file is written.
        std::wstring caminho = programa / relativo;
        for (size_t barra = caminho.find(L'\\', 3); barra != std::wstring::npos; barra = caminho.find(L'\\', barra + 1))
            os::CriaPasta(caminho.substr(0, barra));
        GravaBytes(caminho, conteudo);
    }
    // Writes the system executable, the database installer and the dependency installer of every
    // module in kModulosFiscais, so that every probe finds its file.
    void PacoteCompleto() {
        Arquivo(L"Arquivos\\Versao_Sistema\\Sistema.exe");
        Arquivo(L"Arquivos\\Firebird_exe\\Firebird.exe");
        for (const install::ModuloFiscal& modulo : install::kModulosFiscais)
            Arquivo(std::wstring(L"Arquivos\\") + modulo.pasta + L"\\" + install::InstaladorDeDependencias(modulo.pasta));
    }
    // Calls the show handler directly, which runs the package probing without putting a window on
    // screen.
    void Abre() { f.FormShow(); }
    // Returns false when a validation stop or a missing enabled page kept the wizard where it was.
    bool Avanca() {
        ui::WizardPage* antes = f.jvWizard.ActivePage();
        f.jvWizard.ClicaNext();
        return f.jvWizard.ActivePage() != antes;
    }

    PastaTeste programa;
    DialogosRoteirizados dialogos;

private:
    // Declared before principal_, so it is built before the form and destroyed after it.
    install::TrocaTerminador terminador_;
    std::unique_ptr<wizard::TFmPrincipal> principal_ = std::make_unique<wizard::TFmPrincipal>();

protected:
    // A reference to *principal_. It is valid only because principal_ is declared, and so
    // initialized, before it.
    wizard::TFmPrincipal& f = *principal_;
};

// The module pages come from kModulosFiscais, between the system page and the summary, each page
// and control findable by the name the table gives it: a name of another kind or of no module is
// refused rather than answered with some other control.
TEST_F(Assistente, PaginasDosModulosPelaTabela) {
    const std::vector<ui::WizardPage*>& paginas = f.jvWizard.Pages();
    // Three fixed pages (the system page is index 2), then one page per module from index 3, then
    // the summary at 3 + n. The total of 6 + n leaves two pages after the summary.
    ASSERT_EQ(paginas.size(), 6 + install::kModulosFiscais.size());
    EXPECT_EQ(paginas[2], &f.jvwPageSistema);
    EXPECT_EQ(paginas[3 + install::kModulosFiscais.size()], &f.jvwPageResumo);
    // Tests direct parenthood only: the control's parent must be the page itself.
    auto dePagina = [](const ui::WizardPage& pagina, const ui::Controle& controle) {
        return controle.Pai() == &pagina;
    };
    for (size_t i = 0; i < install::kModulosFiscais.size(); ++i) {
        const install::ModuloFiscal& modulo = install::kModulosFiscais[i];
        SCOPED_TRACE(os::ParaUtf8(modulo.nomePagina));
        ui::WizardPage& pagina = f.PaginaChamada(modulo.nomePagina);
        EXPECT_EQ(&pagina, paginas[3 + i]);
        EXPECT_EQ(pagina.Caption(), modulo.caption);
        EXPECT_EQ(pagina.Title, modulo.titulo);
        EXPECT_EQ(pagina.Subtitle, modulo.subtitulo);
        ui::CheckBox& instalar = f.CaixaChamada(modulo.nomeInstalar);
        ui::CheckBox& apenasDependencias = f.CaixaChamada(modulo.nomeApenasDependencias);
        ui::Label& versao = f.RotuloChamado(modulo.nomeVersao);
        EXPECT_NE(&instalar, &apenasDependencias);
        for (const ui::Controle* controle :
             std::initializer_list<const ui::Controle*>{&instalar, &apenasDependencias, &versao})
            EXPECT_TRUE(dePagina(pagina, *controle));
        EXPECT_EQ(instalar.Caption(), L"Fazer a instalação do pacote " + std::wstring(modulo.nomeNaCaixa));
        EXPECT_EQ(apenasDependencias.Caption(), L"Apenas Dependências");
        // All module pages share one layout, so the three controls sit at the same coordinates on
        // every page.
        EXPECT_EQ(std::vector<int>({instalar.Left(), instalar.Top(), apenasDependencias.Left(),
                                    apenasDependencias.Top(), versao.Left(), versao.Top()}),
                  std::vector<int>({40, 24, 40, 52, 40, 90}));
        // What the run and the unattended mode reach by position is the same control.
        EXPECT_EQ(&f.Modulos()[i].instalar, &instalar);
        EXPECT_EQ(&f.Modulos()[i].apenasDependencias, &apenasDependencias);
    }
    // Each lookup refuses a name of another kind of control, a name with different case, and the
    // name of a field that is not a module box, such as CkInstalarFirebird.
    EXPECT_THROW(f.PaginaChamada(L"CkInstalarNFe"), std::invalid_argument);
    EXPECT_THROW(f.CaixaChamada(L"LbVersaoNFe"), std::invalid_argument);
    EXPECT_THROW(f.RotuloChamado(L"JvPageNFe"), std::invalid_argument);
    EXPECT_THROW(f.CaixaChamada(L"CkInstalarnfe"), std::invalid_argument);  // the names are exact
    EXPECT_THROW(f.CaixaChamada(L"CkInstalarFirebird"), std::invalid_argument);
}

TEST_F(Assistente, PacoteSoDeModulos) {
    // Only module installers, with no system executable and no database installer. GNRE's file
    // uses different case from its page name, yet the module is still found.
    Arquivo(L"Arquivos\\NFe\\setup_NFe_dependencies.exe");
    Arquivo(L"Arquivos\\GNRE\\setup_Gnre_dependencies.exe");  // names match without regard to case
    Abre();
    // The offered package is the Arquivos folder, with a trailing backslash.
    EXPECT_EQ(f.Oferta().sPacote, programa / L"Arquivos\\");
    EXPECT_FALSE(f.jvFirebird.Enabled());
    EXPECT_FALSE(f.jvwPageSistema.Enabled());
    EXPECT_FALSE(f.CkTipoInstalacao.Visible());
    EXPECT_TRUE(f.PaginaChamada(L"JvPageNFe").Enabled());
    EXPECT_TRUE(f.PaginaChamada(L"JvPageGNRe").Enabled());
    // SAT has no installer in this package, so its page stays disabled while NFe and GNRe are
    // enabled.
    EXPECT_FALSE(f.PaginaChamada(L"JvPageSAT").Enabled());
    EXPECT_TRUE(f.ckSomentePacotes.Visible());

    // The installation type box is hidden, so Next asks for no type and shows no dialog.
    ASSERT_TRUE(Avanca());  // no type asked for
    EXPECT_TRUE(dialogos.exibidas.empty());
    // The disabled database and system pages are skipped, so the first enabled module page comes
    // next.
    EXPECT_EQ(f.jvWizard.ActivePage(), &f.PaginaChamada(L"JvPageNFe"));  // Firebird and Sistema skipped
    EXPECT_EQ(f.edDirOrvana.Text(), L"C:\\Norvik\\");
    // Without a database page the database install stays checked and cannot be changed.
    EXPECT_TRUE(f.CkInstalarFirebird.Checked());
    EXPECT_FALSE(f.CkInstalarFirebird.Enabled());
    EXPECT_FALSE(f.CkAbrirSistema.Visible());
    EXPECT_FALSE(f.CkAbrirSistema.Checked());
    EXPECT_EQ(f.EdBackup.Text(), L"");
    // Back also skips the two disabled pages and lands on the welcome page.
    f.jvWizard.ClicaBack();
    EXPECT_EQ(f.jvWizard.ActivePage(), &f.jvwPageBoasVindas);
}

TEST_F(Assistente, SondasDoPacote) {
    struct Caso {
        std::vector<std::wstring> arquivos;
        bool firebird, sistema, algumModulo;
    };
    // A firebird.conf under Firebird enables the database page just as Firebird_exe does. A file
    // in SAT that is not its dependency installer does not count as a module.
    const Caso casos[] = {
        {{L"Arquivos\\Versao_Sistema\\Sistema.exe"}, false, true, false},
        {{L"Arquivos\\Firebird\\firebird.conf"}, true, false, false},
        {{L"Arquivos\\Firebird_exe\\Firebird.exe", L"Arquivos\\ReInf\\setup_ReInf_dependencies.exe"},
         true,
         false,
         true},
        {{L"Arquivos\\SAT\\outro.exe"}, false, false, false},
    };
    bool algumAteAqui = false;
    for (const Caso& caso : casos) {
        PastaTeste outro;
        // The same form is aimed at a new folder before each Abre, so whatever one probe makes
        // visible carries over to the next case.
        f.sPastaDoPrograma = outro.Caminho();
        for (const auto& arquivo : caso.arquivos) {
            std::wstring caminho = outro / arquivo;
            for (size_t b = caminho.find(L'\\', 3); b != std::wstring::npos; b = caminho.find(L'\\', b + 1))
                os::CriaPasta(caminho.substr(0, b));
            GravaBytes(caminho, "x");
        }
        Abre();
        EXPECT_EQ(f.jvFirebird.Enabled(), caso.firebird);
        EXPECT_EQ(f.jvwPageSistema.Enabled(), caso.sistema);
        EXPECT_EQ(f.CkTipoInstalacao.Visible(), caso.sistema);
        // "Somente pacotes" appears with the first module and is never hidden again.
        algumAteAqui = algumAteAqui || caso.algumModulo;
        EXPECT_EQ(f.ckSomentePacotes.Visible(), algumAteAqui);
    }
}

TEST_F(Assistente, PacoteEspecificoDeClienteTravaAtualizacao) {
    PacoteCompleto();
    // The text before the first backslash of BplsEspecificas[3] names the client folder,
    // BPL_<cliente>, that holds Config.txt.
    std::wstring cliente(install::BplsEspecificas[3].substr(0, install::BplsEspecificas[3].find(L'\\')));
    // Written in the ANSI code page, as the build workstation writes it.
    Arquivo(L"Arquivos\\BPL_" + cliente + L"\\Config.txt",
            "Cliente: Farm\xE1"
            "cia\r\nBase: servidor\r\n");
    // A client-specific package locks the type to update and shows the client's file in the label.
    // The label holds the file's text converted from the ANSI code page, with its own CRLFs kept
    // after the prefix's \r separators.
    Abre();
    EXPECT_FALSE(f.CkTipoInstalacao.Enabled());
    EXPECT_EQ(f.CkTipoInstalacao.ItemIndex(), wizard::tiAtualizacao);
    EXPECT_TRUE(f.LbVersaoEspecifica.Visible());
    EXPECT_EQ(f.LbVersaoEspecifica.Caption(),
              L"Atenção!\rVersão específica para\rCliente: Farmácia\r\nBase: servidor\r\n");
}

TEST_F(Assistente, ArqCamSemBancoTravaAtualizacaoEPropoePastaAcima) {
    PacoteCompleto();
    // The only line of arqcam.ini names a database path that does not exist.
    Arquivo(L"arqcam.ini", "localhost:C:\\naoexiste\\BASE.FDB\r\n");
    Abre();
    EXPECT_EQ(f.CkTipoInstalacao.ItemIndex(), wizard::tiAtualizacao);
    EXPECT_FALSE(f.CkTipoInstalacao.Enabled());
    // No repository is offered and its label stays hidden, but the install folder stays editable.
    EXPECT_EQ(f.Oferta().sRepositorio, L"");
    EXPECT_FALSE(f.LbRepositorio.Visible());
    EXPECT_TRUE(f.edDirOrvana.Enabled());
    EXPECT_EQ(f.Oferta().linhasArqCamLocal.size(), 1u);
    ASSERT_TRUE(Avanca());
    std::wstring programa_ = programa.Caminho();
    // After Next the offered folder is the parent of the program folder: the trailing backslash is
    // stripped, ExtraiPasta takes the parent, and its last character is dropped.
    EXPECT_EQ(f.edDirOrvana.Text(),
              os::ExtraiPasta(programa_.substr(0, programa_.size() - 1))
                  .substr(0, os::ExtraiPasta(programa_.substr(0, programa_.size() - 1)).size() - 1));
    // The database install is unchecked here, unlike in the package-only case.
    EXPECT_FALSE(f.CkInstalarFirebird.Checked());
}

TEST_F(Assistente, RotulosDeVersaoEPreSelecaoNaAtualizacao) {
    PacoteCompleto();
    // Versão.txt gives versions for NFe, SAT and CTe only. NFCe has no line, so its current
    // version shows empty.
    Arquivo(L"Arquivos\\Versão.txt", "NFe: 4.0.12\r\nSAT: 2.1\r\nCTe: 3.0\r\n");
    EntradasDesinstalacao instalados;
    // NF-e is installed in the package's version, CT-e in another one.
    instalados.Cria(L"a", {{L"DisplayName", L"TecnoSpeed TI NFe 4.0.12"}});
    instalados.Cria(L"b", {{L"DisplayName", L"spdCTe 2.9"}});
    Abre();
    // Each text is compared exactly, including the different spacing after the colon and the "|"
    // shown when no installed entry is found.
    EXPECT_EQ(f.RotuloChamado(L"LbVersaoNFe").Caption(), L"Versão Atual:     4.0.12\rVersão Instalada: 4.0.12");
    EXPECT_EQ(f.RotuloChamado(L"LbVersaoSAT").Caption(), L"Versão Atual:    2.1\rVersão Instalada: |");
    EXPECT_EQ(f.RotuloChamado(L"LbVersaoCTe").Caption(), L"Versão Atual:     3.0\rVersão Instalada: 2.9");
    EXPECT_EQ(f.RotuloChamado(L"LbVersaoNFCe").Caption(), L"Versão Atual:    \rVersão Instalada: |");

    // On update, a module already installed in the package's version is unchecked and locked, both
    // of its boxes. Every other module is checked and left editable.
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    ASSERT_TRUE(Avanca());
    EXPECT_FALSE(f.CaixaChamada(L"CkInstalarNFe").Checked());
    EXPECT_FALSE(f.CaixaChamada(L"CkInstalarNFe").Enabled());
    EXPECT_FALSE(f.CaixaChamada(L"CkNFeApenasDependencias").Enabled());
    for (ui::CheckBox* caixa :
         {&f.CaixaChamada(L"CkInstalarSAT"), &f.CaixaChamada(L"CkInstalarCTe"), &f.CaixaChamada(L"CkInstalarNFCe")}) {
        EXPECT_TRUE(caixa->Checked());
        EXPECT_TRUE(caixa->Enabled());
    }
    // Toggling a box later leaves the enabled states alone.
    f.CaixaChamada(L"CkInstalarCTe").SetChecked(false);
    EXPECT_TRUE(f.CaixaChamada(L"CkCTeApenasDependencias").Enabled());

    // A first installation checks and locks every module again.
    f.jvWizard.ClicaBack();
    f.CkTipoInstalacao.SetItemIndex(wizard::tiPrimeiraInstalacao);
    ASSERT_TRUE(Avanca());
    EXPECT_EQ(f.edDirOrvana.Text(), L"C:\\Norvik\\");
    EXPECT_TRUE(f.CkInstalarFirebird.Checked());
    EXPECT_TRUE(f.CkInstalarFirebird.Enabled());
    for (const auto& modulo : f.Modulos()) {
        EXPECT_TRUE(modulo.instalar.Checked());
        EXPECT_FALSE(modulo.instalar.Enabled());
    }
}

TEST_F(Assistente, TipoObrigatorioQuandoHaSistema) {
    PacoteCompleto();
    Abre();
    // With the system in the package, Next without a chosen type is stopped with one information
    // box.
    EXPECT_FALSE(Avanca());
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].tipo, ExibicaoRegistrada::Tipo::Caixa);
    EXPECT_EQ(dialogos.exibidas[0].texto, L"Você deve informar um tipo de instalação");
    EXPECT_EQ(dialogos.exibidas[0].flags, unsigned(MB_OK | MB_ICONINFORMATION));
}

// Page 3's validation: each case leaves the wizard on the page with its warning, or passes.
TEST_F(Assistente, ValidacaoDaPaginaSistema) {
    PacoteCompleto();
    PastaTeste vazia, instalada;
    // The root of instalada holds only Orv3Main.bpl, and the lodz subfolder holds only
    // Sistema.exe. Both are accepted for an update below, so either file alone marks an installed
    // system.
    GravaBytes(instalada / L"Orv3Main.bpl", "x");
    // An installed system in a folder whose name the ANSI code page cannot hold: an update writes no
    // ArqCam.ini, so it goes on.
    const std::wstring lodz = instalada / L"Łódź\\";
    CreateDirectoryW(lodz.c_str(), nullptr);
    GravaBytes(lodz + L"Sistema.exe", "x");
    // The same empty folder without its trailing backslash.
    std::wstring semBarra = vazia.Caminho().substr(0, vazia.Caminho().size() - 1);
    // Builds the expected refusal from the field's name, the offending path and the advice that
    // closes the message.
    auto foraDaPagina = [](const std::wstring& inicio, const std::wstring& caminho, const std::wstring& fim) {
        return inicio + L" \"" + caminho +
               L"\" tem caracteres que o arquivo ArqCam.ini não pode guardar na página de código deste Windows. " + fim;
    };
    struct Caso {
        int tipo;
        std::wstring pasta, backup;
        std::wstring aviso;  // empty: accepted
        std::wstring pastaDepois;
        std::wstring arqCam = L"";  // a new workstation's database path
    };
    // The blank path is refused and kept as typed. A folder that does not exist is refused but
    // still gets its trailing backslash. A folder without a backslash is accepted and gets one. A
    // new station's database path with "á" is accepted, while one with "Ł" is refused.
    const Caso casos[] = {
        {wizard::tiPrimeiraInstalacao, L"   ", L"", L"Você deve informar um diretório para instalação.", L"   "},
        {wizard::tiPrimeiraInstalacao, L"C:\\nao\\existe", L"", L"Diretório de instalação inválido.", L"C:\\nao\\existe\\"},
        {wizard::tiPrimeiraInstalacao, semBarra, L"", L"", vazia.Caminho()},
        {wizard::tiNovaEstacao, vazia.Caminho(), L"", L"", vazia.Caminho()},
        {wizard::tiAtualizacao, vazia.Caminho(), L"", kAvisoAtualizacao, vazia.Caminho()},
        {wizard::tiAtualizacao, instalada.Caminho(), L"C:\\nao\\existe", L"Diretório de backup inválido.", instalada.Caminho()},
        {wizard::tiAtualizacao, instalada.Caminho(), vazia.Caminho() + L"bk", L"Diretório de backup inválido.",
         instalada.Caminho()},
        // ArqCam.ini holds these paths in the ANSI code page: refused here, before anything is copied.
        {wizard::tiPrimeiraInstalacao, L"C:\\Łódź", L"",
         foraDaPagina(L"O diretório de instalação", L"C:\\Łódź\\", L"Escolha um diretório sem esses caracteres."),
         L"C:\\Łódź\\"},
        {wizard::tiNovaEstacao, lodz, L"",
         foraDaPagina(L"O diretório de instalação", lodz, L"Escolha um diretório sem esses caracteres."), lodz},
        {wizard::tiNovaEstacao, vazia.Caminho(), L"",
         foraDaPagina(L"O caminho do banco", L"srv:D:\\Łódź\\dadosadm.fdb", L"Informe um caminho sem esses caracteres."),
         vazia.Caminho(), L"srv:D:\\Łódź\\dadosadm.fdb"},
        {wizard::tiNovaEstacao, vazia.Caminho(), L"", L"", vazia.Caminho(), L"srv/3060:D:\\Cláudia\\dadosadm.fdb"},
        {wizard::tiAtualizacao, lodz, L"", L"", lodz},
    };
    // Every field is set for every case and the dialog log is cleared, so each case sees only its
    // own warning and nothing left over from the case before.
    for (const Caso& caso : casos) {
        f.CkTipoInstalacao.SetItemIndex(caso.tipo);
        f.edDirOrvana.SetText(caso.pasta);
        f.EdBackup.SetText(caso.backup);
        f.EdArqCam.SetText(caso.arqCam);
        dialogos.exibidas.clear();
        bool stop = false;
        // The handler is called directly, so stop reports the refusal without any page change.
        f.jvwPageSistemaNextButtonClick(stop);
        EXPECT_EQ(stop, !caso.aviso.empty()) << os::ParaUtf8(caso.pasta);
        EXPECT_EQ(dialogos.Textos(),
                  caso.aviso.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{caso.aviso});
        EXPECT_EQ(f.edDirOrvana.Text(), caso.pastaDepois);
    }

    // A first installation into an installed system is refused with a standard information box.
    f.CkTipoInstalacao.SetItemIndex(wizard::tiPrimeiraInstalacao);
    f.edDirOrvana.SetText(instalada.Caminho());
    dialogos.exibidas.clear();
    bool stop = false;
    f.jvwPageSistemaNextButtonClick(stop);
    EXPECT_TRUE(stop);
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].texto,
              L"Você deve informar um diretório que esteja vazio para a instalação inicial do Orvana3");
    EXPECT_EQ(dialogos.exibidas[0].flags, unsigned(MB_OK | MB_ICONINFORMATION));
}

TEST_F(Assistente, AtualizacaoCriaABasePadraoDeBackup) {
    PacoteCompleto();
    PastaTeste instalada;
    GravaBytes(instalada / L"Sistema.exe", "x");
    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    // The folder is given without its trailing backslash, and the backup field is left empty.
    f.edDirOrvana.SetText(instalada.Caminho().substr(0, instalada.Caminho().size() - 1));
    bool stop = false;
    f.jvwPageSistemaNextButtonClick(stop);
    EXPECT_FALSE(stop);
    EXPECT_TRUE(dialogos.exibidas.empty());
    // An empty backup field becomes the Backup subfolder of the install folder, and that folder is
    // created.
    EXPECT_EQ(f.EdBackup.Text(), instalada / L"Backup\\");
    EXPECT_TRUE(os::PastaExiste(instalada / L"Backup"));
}

TEST_F(Assistente, CamposDoTipoNaPaginaSistema) {
    for (int tipo : {wizard::tiPrimeiraInstalacao, wizard::tiAtualizacao, wizard::tiNovaEstacao}) {
        f.CkTipoInstalacao.SetItemIndex(tipo);
        // Which fields are shown is decided when the page is entered, so the handler runs after
        // each change of type.
        f.jvwPageSistemaEnterPage();
        EXPECT_EQ(f.EdArqCam.Visible(), tipo == wizard::tiNovaEstacao);
        EXPECT_EQ(f.LbArqCam.Visible(), tipo == wizard::tiNovaEstacao);
        EXPECT_EQ(f.EdBackup.Visible(), tipo == wizard::tiAtualizacao);
        EXPECT_EQ(f.LbBackup.Visible(), tipo == wizard::tiAtualizacao);
    }
}

TEST_F(Assistente, DialogoDePasta) {
    PastaTeste instalada, vazia;
    GravaBytes(instalada / L"Sistema.exe", "x");
    std::wstring semBarraInstalada = instalada.Caminho().substr(0, instalada.Caminho().size() - 1);
    std::wstring semBarraVazia = vazia.Caminho().substr(0, vazia.Caminho().size() - 1);

    f.CkTipoInstalacao.SetItemIndex(wizard::tiAtualizacao);
    // Each scripted answer is returned by the next folder dialog. The log records the dialog's
    // title and, as its text, the folder where it started.
    dialogos.respostasPasta = {semBarraInstalada};
    f.edDirOrvana.AbreDialogo();
    // For an update into a folder with the system, the chosen path gets its trailing backslash.
    EXPECT_EQ(f.edDirOrvana.Text(), instalada.Caminho());
    EXPECT_EQ(dialogos.exibidas.back().titulo, L"Pasta de Instalação do Sistema Orvana 3");
    EXPECT_EQ(dialogos.exibidas.back().texto, L"C:\\");  // the dialog started at the initial folder

    // A folder without the system: the field empties and the warning is shown.
    dialogos.respostasPasta = {semBarraVazia};
    f.edDirOrvana.AbreDialogo();
    EXPECT_EQ(f.edDirOrvana.Text(), L"");
    EXPECT_EQ(dialogos.Textos().back(), kAvisoAtualizacao);

    // Cancelling while the field holds such a folder warns but keeps the text.
    f.edDirOrvana.SetText(semBarraVazia);
    size_t avisos = dialogos.Textos().size();
    // An empty answer stands for a cancelled dialog.
    dialogos.respostasPasta = {L""};
    f.edDirOrvana.AbreDialogo();
    EXPECT_EQ(f.edDirOrvana.Text(), semBarraVazia);
    EXPECT_EQ(dialogos.Textos().size(), avisos + 1);

    // Choosing the initial folder changes nothing; other types get the backslash.
    f.edDirOrvana.SetText(L"");
    f.edDirOrvana.InitialDir = L"C:\\";
    dialogos.respostasPasta = {L"C:\\"};
    f.edDirOrvana.AbreDialogo();
    EXPECT_EQ(f.edDirOrvana.Text(), L"C:\\");
    f.CkTipoInstalacao.SetItemIndex(wizard::tiNovaEstacao);
    // For a new station the folder is taken without looking for the system, and the backslash is
    // still added.
    dialogos.respostasPasta = {semBarraVazia};
    f.edDirOrvana.AbreDialogo();
    EXPECT_EQ(f.edDirOrvana.Text(), vazia.Caminho());
}

TEST_F(Assistente, CancelarPerguntaUmaVezPorClique) {
    PacoteCompleto();
    Abre();
    std::vector<std::wstring> perguntas;
    // Queues one handler for the next modal box. The handler records the box's caption and clicks
    // the button with that label. legenda is copied because the handler runs after this call
    // returns.
    auto responde = [&](const std::wstring& legenda) {
        dialogos.respostasModais.push_back([&, legenda](ui::Form& caixa) {
            perguntas.push_back(caixa.Caption());
            return ClicaBotao(caixa, legenda);
        });
    };
    responde(L"Não");
    // "Não" keeps the wizard on the welcome page and asks exactly once.
    f.jvWizard.ClicaCancel();
    EXPECT_EQ(perguntas, std::vector<std::wstring>{L"Confirmação"});
    EXPECT_EQ(f.jvWizard.ActivePage(), &f.jvwPageBoasVindas);

    // On the CF-e Sat page only the wizard-wide handler asks.
    f.jvWizard.SetActivePage(&f.PaginaChamada(L"JvPageSAT"));
    responde(L"Não");
    f.jvWizard.ClicaCancel();
    EXPECT_EQ(perguntas.size(), 2u);

    // "Sim" reaches the terminator, which throws Encerrou out of ClicaCancel.
    responde(L"Sim");
    EXPECT_THROW(f.jvWizard.ClicaCancel(), Encerrou);
    // Closing the window and Finish end the program without a question.
    EXPECT_THROW(f.FormClose(), Encerrou);
    EXPECT_THROW(f.jvWizardFinishButtonClick(), Encerrou);
    // Only the three cancel clicks asked anything.
    EXPECT_EQ(perguntas.size(), 3u);
}

// What a person meets on screen: the focus on the installation type (the chosen one, else the
// first), the summary on cream, and the hint of "Somente pacotes" on its check box.
TEST_F(Assistente, FocoNoTipoResumoCremeEDicaDeSomentePacotes) {
    PacoteCompleto();
    f.Show();
    HWND foco = GetFocus();
    // The focus is on a child of the radio group's window, not on the group itself.
    ASSERT_TRUE(IsChild(f.CkTipoInstalacao.Janela(), foco));
    EXPECT_EQ(foco, GetWindow(f.CkTipoInstalacao.Janela(), GW_CHILD));  // none chosen: the first

    HDC dc = GetDC(f.MeResumo.Janela());
    // A read-only memo asks its parent for the colours of static text.
    SendMessageW(GetParent(f.MeResumo.Janela()), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(f.MeResumo.Janela()));
    // A cream background, set by the parent's answer to the message.
    EXPECT_EQ(GetBkColor(dc), RGB(255, 251, 240));
    ReleaseDC(f.MeResumo.Janela(), dc);

    HWND dica = f.ckSomentePacotesHint.Janela();
    ASSERT_TRUE(dica);
    // The tooltip holds exactly one tool, the check box.
    EXPECT_EQ(SendMessageW(dica, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t texto[128] = L"";
    TTTOOLINFOW ferramenta{};
    ferramenta.cbSize = TTTOOLINFOW_V2_SIZE;
    // The tool is looked up by the check box's window handle as its id, together with the parent
    // window.
    ferramenta.hwnd = GetParent(f.ckSomentePacotes.Janela());
    ferramenta.uId = reinterpret_cast<UINT_PTR>(f.ckSomentePacotes.Janela());
    ferramenta.lpszText = texto;
    SendMessageW(dica, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&ferramenta));
    EXPECT_STREQ(texto, L"Atualiza somente os pacotes do sistema sem atualizar a versão");
    f.Hide();

    // A type already chosen: the focus starts on it.
    wizard::TFmPrincipal outro;
    outro.sPastaDoPrograma = programa.Caminho();
    outro.CkTipoInstalacao.SetItemIndex(wizard::tiNovaEstacao);
    outro.Show();
    // The third child of the radio group's window, reached from the first by two GW_HWNDNEXT
    // steps, is expected to hold the focus for tiNovaEstacao.
    HWND escolhido = GetWindow(GetWindow(GetWindow(outro.CkTipoInstalacao.Janela(), GW_CHILD), GW_HWNDNEXT), GW_HWNDNEXT);
    EXPECT_EQ(GetFocus(), escolhido);
    outro.Hide();
}

}  // namespace
