/*
 * Builds the wizard form in a set order. The constructor sizes the window and places the strip
 * beside the wizard. It then sets up every fixed page, then each fiscal module's page, then binds
 * the events, and it refreshes the wizard's state last, once all of this is in place. Module
 * controls are found by the names in kModulosFiscais. PainelAssistente carries the engine's
 * status, copy lines, progress, messages and questions to the installing page. It lets the window
 * process its messages at most once every 25 ms.
 */
#include "wizard/FmPrincipal.h"

#include <algorithm>
#include <stdexcept>

#include "base/Configuracoes.h"
#include "dialogs/Confirmacao.h"
#include "dialogs/Mensagens.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "ui/Dialogos.h"
#include "ui/LacoMensagens.h"

namespace wizard {

namespace {

using ui::BotaoWizard;

// One title shared by both folder choosers.
const wchar_t* const kTituloDialogoPasta = L"Pasta de Instalação do Sistema Orvana 3";

// Every page gets the same white background along with its three texts.
void Pagina(ui::WizardPage& pagina, const wchar_t* caption, const wchar_t* titulo, const wchar_t* subtitulo) {
    pagina.SetCaption(caption);
    pagina.Title = titulo;
    pagina.Subtitle = subtitulo;
    pagina.SetColor(RGB(255, 255, 255));
}

ui::Fonte Fonte(const wchar_t* nome, int pontos, bool negrito, COLORREF cor) {
    ui::Fonte fonte;
    fonte.nome = nome;
    fonte.altura = ui::Fonte::AlturaDePontos(pontos);
    fonte.negrito = negrito;
    fonte.cor = cor;
    return fonte;
}

}  // namespace

// sPastaDoPrograma is set in the initializer list because MontaPaginas reads the settings from it.
TFmPrincipal::TFmPrincipal() : sPastaDoPrograma(os::PastaDoPrograma()) {
    SetCaption(L"Norvik - Pacote de Instalação Orvana 3");
    BorderStyle = ui::Borda::Simples;
    MaximizeBox = false;
    Centralizado = true;
    SetColor(RGB(255, 255, 255));
    // A client area 681 wide: the strip takes 84 and the wizard the remaining 597, both 382 high.
    SetClientSize(681, 382);
    imgFrente.SetBounds(0, 0, 84, 382);
    jvWizard.SetBounds(84, 0, 681 - 84, 382);
    MontaPaginas();
    MontaModulos();
    LigaEventos();
    jvWizard.AtualizaEstado();
}

void TFmPrincipal::LigaEventos() {
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    jvwPageBoasVindas.OnNextButtonClick = [this](bool& stop) { jvwPageBoasVindasNextButtonClick(stop); };
    CkTipoInstalacao.OnExit = [this] { CkTipoInstalacaoExit(); };
    jvwPageSistema.OnEnterPage = [this] { jvwPageSistemaEnterPage(); };
    jvwPageSistema.OnNextButtonClick = [this](bool& stop) { jvwPageSistemaNextButtonClick(stop); };
    edDirOrvana.OnAfterDialog = [this](std::wstring& nome, bool confirmado) {
        edDirOrvanaAfterDialog(nome, confirmado);
    };
    // Some module pages leave Cancel to the wizard-wide handler; either way the question is asked once
    // per press.
    for (ui::WizardPage* pagina :
         {&jvwPageBoasVindas, &jvFirebird, &jvwPageSistema, &jvwPageResumo, &jvwPageInstalando, &jvwPageConcluido})
        pagina->OnCancelButtonClick = [this](bool& stop) { jvwPageBoasVindasCancelButtonClick(stop); };
    // Only modules with cancelarNaPagina get the page handler; the other module pages rely on the
    // wizard's own Cancel handler.
    for (Modulo& modulo : modulos_)
        if (modulo.cancelarNaPagina)
            modulo.pagina.OnCancelButtonClick = [this](bool& stop) { jvwPageBoasVindasCancelButtonClick(stop); };
    jvWizard.OnCancelButtonClick = [this] { jvWizardCancelButtonClick(); };
    jvWizard.OnFinishButtonClick = [this] { jvWizardFinishButtonClick(); };
    jvwPageResumo.OnEnterPage = [this] { jvwPageResumoEnterPage(); };
    jvwPageInstalando.OnPage = [this] { jvwPageInstalandoPage(); };
}

void TFmPrincipal::MontaPaginas() {
    Pagina(jvwPageBoasVindas, L"Inicio", L"Bem-Vindo",
           L"Este programa instalará/atualizará uma versão do sistema Orvana 3 em seu computador.\r\nEscolha uma da "
           L"opções e clique em \"Próximo\" para prosseguir.");
    // The welcome page offers only Next and Cancel, with no Back.
    jvwPageBoasVindas.VisibleButtons = {BotaoWizard::Next, BotaoWizard::Cancel};
    CkTipoInstalacao.SetCaption(L" Selecione o Tipo de Instalação ");
    CkTipoInstalacao.SetColor(RGB(255, 255, 255));
    CkTipoInstalacao.SetBounds(40, 16, 300, 100);
    // The items are taken in the order of kNomesDosTipos, which gives the indexes that
    // TipoInstalacao names.
    CkTipoInstalacao.SetItems({install::kNomesDosTipos.begin(), install::kNomesDosTipos.end()});
    // Red notice with a black shadow, centred at the bottom of the page.
    LbVersaoEspecifica.SetAutoSize(false);
    LbVersaoEspecifica.Alignment = ui::Alinhamento::Centro;
    LbVersaoEspecifica.SetFont(Fonte(L"Arial", 24, false, RGB(255, 0, 0)));
    LbVersaoEspecifica.SetBounds(0, 122, 467, 142);
    LbVersaoEspecifica.SetVisible(false);
    LsConfig.SetVisible(false);

    Pagina(jvFirebird, L"Firebird (SGDB)", L"Firebird",
           L"Instalação do SGDB(Sistema Gerenciador do Banco de Dados)\r\nClique em \"Próximo\" para prosseguir.");
    CkInstalarFirebird.SetCaption(L"Fazer a instalação do Firebird (SGDB)");
    CkInstalarFirebird.SetBounds(40, 24, 380, 20);
    // The settings are read here for the password alone; problems with them are shown through
    // ui::Aviso.
    const std::wstring senhaFirebird = base::LeConfiguracoesComAvisos(sPastaDoPrograma, ui::Aviso).sSenhaPadraoFirebird;
    LbSenhaFirebird.SetCaption(L"Usuário Padrão: SYSDBA\r\nSenha Padrão:   " + senhaFirebird);
    // Whatever the run does, no password reaches its log.
    install::OcultaSenhas(Registro, senhaFirebird);
    LbSenhaFirebird.SetBounds(40, 60, 0, 0);

    Pagina(jvwPageSistema, L"Sistema", L"Instalação Principal",
           L"Selecione o diretório de instalação do sistema Orvana 3.\r\nClique em \"Próximo\" para prosseguir.");
    LbDirOrvana.SetCaption(L"Informe o diretório do sistema Orvana 3 (Padrão: C:\\Norvik)");
    LbDirOrvana.SetBounds(24, 16, 0, 0);
    for (ui::EditPasta* edit : {&edDirOrvana, &EdBackup}) {
        edit->InitialDir = L"C:\\";
        edit->DialogTitle = kTituloDialogoPasta;
    }
    edDirOrvana.SetBounds(24, 34, 400, 21);
    LbRepositorio.SetCaption(L"Repositório de Dados Configurado");
    LbRepositorio.SetFont(Fonte(L"MS Sans Serif", 8, true, RGB(128, 0, 0)));
    LbRepositorio.SetBounds(24, 60, 0, 0);
    LbRepositorio.SetVisible(false);
    // The database path and the backup root share one place; at most one pair is visible.
    LbArqCam.SetCaption(L"Informe o Caminho do Banco (1ª Linha do ArqCam.ini)");
    LbArqCam.SetBounds(24, 84, 0, 0);
    EdArqCam.SetBounds(24, 102, 400, 21);
    LbBackup.SetCaption(L"Informe o Caminho da Pasta de Backup (Default --> Diretório do Sistema)");
    LbBackup.SetBounds(24, 84, 0, 0);
    EdBackup.SetBounds(24, 102, 400, 21);
    // The explicit list type is needed because the four controls have different types; the braced
    // list converts each pointer to ui::Controle*.
    for (ui::Controle* controle : std::initializer_list<ui::Controle*>{&LbArqCam, &EdArqCam, &LbBackup, &EdBackup})
        controle->SetVisible(false);
    ckSomentePacotes.SetCaption(L"Somente pacotes");
    ckSomentePacotes.SetBounds(24, 140, 200, 20);
    ckSomentePacotes.SetVisible(false);
    ckSomentePacotesHint.SetCaption(L"Atualiza somente os pacotes do sistema sem atualizar a versão");

    Pagina(jvwPageResumo, L"Resumo", L"Resumo",
           L"Os seguintes componentes serão instalados em seu computador\r\nClique em \"Próximo\" para começar a "
           L"instalação.");
    // The summary page shows Start and Back as well as Next and Cancel.
    jvwPageResumo.VisibleButtons = {BotaoWizard::Start, BotaoWizard::Back, BotaoWizard::Next, BotaoWizard::Cancel};
    MeResumo.ReadOnly = true;
    MeResumo.SetBounds(0, 0, 467, 238);
    CkAbrirSistema.SetCaption(L"Abrir Sistema ao Finalizar");
    CkAbrirSistema.SetBounds(8, 244, 250, 20);
    CkAbrirSistema.SetChecked(true);

    Pagina(jvwPageInstalando, L"Instalando", L"Instalando Arquivos",
           L"Aguarde. O programa está instalando os arquivos.");
    jvwPageInstalando.VisibleButtons = {BotaoWizard::Next, BotaoWizard::Cancel};
    // Next stays visible on the installing page but cannot be pressed while the run goes on.
    jvwPageInstalando.EnabledButtons.erase(BotaoWizard::Next);
    LbStatus.SetBounds(16, 16, 0, 0);
    pbProgresso.SetBounds(16, 200, 435, 18);
    // The bar's maximum is set to the engine's scale, so the positions the panel passes need no
    // conversion.
    pbProgresso.SetMax(install::ProgressoDaExecucao::kEscala);
    LbRegistro.SetBounds(16, 226, 0, 0);

    Pagina(jvwPageConcluido, L"Concluído", L"Concluído", L"Parabéns! Você acabou de instalar o sistema com sucesso.");
    jvwPageConcluido.VisibleButtons = {BotaoWizard::Finish};
}

void TFmPrincipal::MontaModulos() {
    for (Modulo& modulo : modulos_) {
        Pagina(modulo.pagina, modulo.caption, modulo.titulo, modulo.subtitulo);
        // For example, a nomeNaCaixa of "NFe" gives "Fazer a instalação do pacote NFe".
        modulo.instalar.SetCaption(std::wstring(L"Fazer a instalação do pacote ") + modulo.nomeNaCaixa);
        modulo.instalar.SetBounds(40, 24, 380, 20);
        modulo.apenasDependencias.SetCaption(L"Apenas Dependências");
        modulo.apenasDependencias.SetBounds(40, 52, 380, 20);
        modulo.versao.SetBounds(40, 90, 0, 0);
    }
}

ui::WizardPage& TFmPrincipal::PaginaChamada(std::wstring_view nome) {
    // A linear search in table order, where the first module whose name matches wins.
    for (Modulo& modulo : modulos_)
        if (nome == modulo.nomePagina) return modulo.pagina;
    throw std::invalid_argument("nenhum módulo fiscal tem uma página com esse nome");
}

ui::CheckBox& TFmPrincipal::CaixaChamada(std::wstring_view nome) {
    for (Modulo& modulo : modulos_) {
        // Within each module, the install box's name is checked before the dependencies-only box's
        // name.
        if (nome == modulo.nomeInstalar) return modulo.instalar;
        if (nome == modulo.nomeApenasDependencias) return modulo.apenasDependencias;
    }
    throw std::invalid_argument("nenhum módulo fiscal tem uma caixa com esse nome");
}

ui::Label& TFmPrincipal::RotuloChamado(std::wstring_view nome) {
    for (Modulo& modulo : modulos_)
        if (nome == modulo.nomeVersao) return modulo.versao;
    throw std::invalid_argument("nenhum módulo fiscal tem um rótulo com esse nome");
}

void TFmPrincipal::PainelAssistente::MostraStatus(const std::wstring& sTexto) {
    // Any pending copy line is dropped, so an older file's line cannot later overwrite this
    // status.
    linhaDeCopia_.reset();
    assistente_.LbStatus.SetCaption(sTexto);
    install::PainelDaExecucao::MostraStatus(sTexto);
    // The label and the base panel get the status first, then the window may answer, subject to
    // the 25 ms limit.
    Prossegue();
}

// A file's own status line stays off the log: the line of its copy follows. On a window, putting
// the line there costs more than copying a small file (the label measures itself, and the system
// repaints it at once): the window gets the latest file's line when it next answers (Prossegue,
// at most every 25 ms) or before anything else is shown. Without a window the label takes it now.
void TFmPrincipal::PainelAssistente::MostraCopia(const std::wstring& sStatus, const std::wstring& sOrigem,
                                                 const std::wstring& sDestino) {
    linhaDeCopia_ = install::TextoStatusCopia(sStatus, sOrigem, sDestino);
    // With a window, the line only waits in linhaDeCopia_ until Prossegue or a message or question
    // shows it.
    if (!assistente_.LbStatus.Janela()) MostraLinhaDeCopia();
}

void TFmPrincipal::PainelAssistente::MostraLinhaDeCopia() {
    // With nothing pending, the label is left alone; the line is cleared once shown, so it is set
    // only once.
    if (!linhaDeCopia_) return;
    assistente_.LbStatus.SetCaption(*linhaDeCopia_);
    linhaDeCopia_.reset();
}

void TFmPrincipal::PainelAssistente::MostraProgresso(int iPosicao) { assistente_.pbProgresso.SetPosition(iPosicao); }

void TFmPrincipal::PainelAssistente::Mensagem(install::TipoMensagem tipo, const std::wstring& sTexto) {
    // The pending file line is shown first, so the label behind the box names the latest file.
    MostraLinhaDeCopia();
    switch (tipo) {
    case install::TipoMensagem::Simples:
        ui::MensagemSimples(sTexto);
        break;
    case install::TipoMensagem::Aviso:
        ui::Aviso(sTexto);
        break;
    case install::TipoMensagem::Informacao:
        dialogs::MostraInformacao(sTexto);
        break;
    case install::TipoMensagem::Erro:
        dialogs::ExibeErro(sTexto);
        break;
    case install::TipoMensagem::Nota:
        ui::Informacao(sTexto);
        break;
    }
}

std::wstring TFmPrincipal::PainelAssistente::Pergunta(const std::wstring& sTexto,
                                                      const std::vector<std::wstring>& botoes) {
    // The question also gets the latest file line behind it before it is asked.
    MostraLinhaDeCopia();
    return dialogs::Pergunta(sTexto, botoes);
}

// A first installation writes thousands of small files, each with its status line and progress:
// letting the window's messages run after every one of them costs more than the copy itself. The
// window takes the latest line and position, repaints and answers (Cancel, moving it) at most this
// often, and at once when a message or question is shown.
void TFmPrincipal::PainelAssistente::Prossegue() {
    constexpr std::chrono::milliseconds kIntervaloDeAtendimento{25};
    // steady_clock is unaffected by changes to the system clock. ultimoAtendimento_ starts at the
    // clock's epoch, so the first call always goes through. Calls at t, t+10 and t+30 ms answer at
    // t and t+30 only.
    const auto agora = std::chrono::steady_clock::now();
    if (agora - ultimoAtendimento_ < kIntervaloDeAtendimento) return;
    ultimoAtendimento_ = agora;
    MostraLinhaDeCopia();
    ui::ProcessaMensagens();
}

}  // namespace wizard
