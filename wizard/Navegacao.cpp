// Moving through the wizard: the defaults each installation type applies, the validation of the
// folders, the folder dialog, and cancelling or closing.

#include "base/Texto.h"
#include "dialogs/Confirmacao.h"
#include "dialogs/Mensagens.h"
#include "install/Execucao.h"
#include "install/Pacote.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace {

const wchar_t* const kAvisoAtualizacaoInvalida =
    L"Diretório inválido para a opção \"Atualização\"\r\nO instalador não conseguiu encontrar arquivos "
    L"\"Orv3Main.bpl\" e \"Sistema.exe\" dentro da pasta indicada.\r\nPara instalações \"Novas\" utilize a opção "
    L"\"Primeira Instalação\" ou \"Instalação de Nova Estação\"";

const wchar_t* const kForaDaPaginaDeCodigo =
    L"\" tem caracteres que o arquivo ArqCam.ini não pode guardar na página de código deste Windows.";

bool TemSistema(const std::wstring& pasta) {
    std::wstring base = os::ComBarraFinal(pasta);
    return os::ArquivoExiste(base + L"Orv3Main.bpl") || os::ArquivoExiste(base + L"Sistema.exe");
}

// The parent of a folder, as a folder list shows it: without a final backslash,
// except for a drive's root.
std::wstring PastaAcima(const std::wstring& programa) {
    std::wstring acima = os::ExtraiPasta(programa.substr(0, programa.size() - 1));
    if (acima.empty()) return programa;
    if (acima.size() > 3 && acima.back() == L'\\') acima.pop_back();
    return acima;
}

}  // namespace

void TFmPrincipal::jvwPageBoasVindasNextButtonClick(bool& Stop) {
    if (jvwPageSistema.Enabled() && CkTipoInstalacao.ItemIndex() < 0) {
        ui::Informacao(L"Você deve informar um tipo de instalação");
        Stop = true;
        return;
    }
    CkAbrirSistema.SetVisible(true);
    if (!PacoteTemSistema()) {
        // A package of modules only.
        edDirOrvana.SetText(L"C:\\Norvik\\");
        CkInstalarFirebird.SetChecked(true);
        CkInstalarFirebird.SetEnabled(false);
        jvwPageSistema.SetEnabled(false);
        CkAbrirSistema.SetChecked(false);
        CkAbrirSistema.SetVisible(false);
        return;
    }
    auto modulos = Modulos();
    if (CkTipoInstalacao.ItemIndex() != tiAtualizacao) {
        CkInstalarFirebird.SetChecked(true);
        edDirOrvana.SetText(L"C:\\Norvik\\");
        jvwPageSistema.SetEnabled(true);
        jvwPageResumo.SetEnabled(true);
        for (Modulo& modulo : modulos) {
            modulo.instalar.SetChecked(true);
            modulo.instalar.SetEnabled(false);
        }
        return;
    }
    CkInstalarFirebird.SetChecked(false);
    edDirOrvana.SetText(sRepositorio);
    if (os::ArquivoExiste(sPastaDoPrograma + L"arqcam.ini") && EmBranco(edDirOrvana.Text()))
        edDirOrvana.SetText(PastaAcima(sPastaDoPrograma));
    jvwPageSistema.SetEnabled(true);
    jvwPageResumo.SetEnabled(true);
    // A module is preselected when the package brings another version than the installed one.
    for (Modulo& modulo : modulos) {
        bool diferente = Apara(VersaoAtual(modulo.chaveAtual)) != Apara(VersaoInstalada(modulo.chaveInstalada));
        modulo.instalar.SetChecked(diferente);
        modulo.instalar.SetEnabled(diferente);
        modulo.apenasDependencias.SetEnabled(diferente);
    }
}

void TFmPrincipal::CkTipoInstalacaoExit() {
    bool novaEstacao = CkTipoInstalacao.ItemIndex() == tiNovaEstacao;
    bool atualizacao = CkTipoInstalacao.ItemIndex() == tiAtualizacao;
    LbArqCam.SetVisible(novaEstacao);
    EdArqCam.SetVisible(novaEstacao);
    LbBackup.SetVisible(atualizacao);
    EdBackup.SetVisible(atualizacao);
}

void TFmPrincipal::jvwPageSistemaEnterPage() { CkTipoInstalacaoExit(); }

void TFmPrincipal::jvwPageSistemaNextButtonClick(bool& Stop) {
    install::PedidoInstalacao pedido = Pedido();
    Stop = !ConfereSistema(pedido);
    // What the check completed (the final backslashes, the backup root made) stays on the page,
    // refused or not.
    edDirOrvana.SetText(pedido.sSistema);
    EdBackup.SetText(pedido.sRaizBackup);
}

bool TFmPrincipal::ConfereSistema(install::PedidoInstalacao& pedido) {
    const bool atualizacao = pedido.tipo == install::TipoDoPedido::Atualizacao;
    auto recusa = [](const std::wstring& aviso) {
        ui::Aviso(aviso);
        return false;
    };
    std::wstring& sistema = pedido.sSistema;
    if (EmBranco(sistema)) return recusa(L"Você deve informar um diretório para instalação.");
    if (sistema.back() != L'\\') sistema += L'\\';
    if (!atualizacao) {
        // ArqCam.ini, written in the middle of the run, holds these paths in the ANSI code page: a
        // character it cannot hold would stop the run there, with the libraries and databases
        // already copied. So it is refused here, before anything is touched.
        if (!os::CabeEmAnsi(sistema))
            return recusa(L"O diretório de instalação \"" + sistema + kForaDaPaginaDeCodigo +
                          L" Escolha um diretório sem esses caracteres.");
        if (pedido.tipo == install::TipoDoPedido::NovaEstacao && !os::CabeEmAnsi(pedido.sArqCamCaminhoBanco))
            return recusa(L"O caminho do banco \"" + pedido.sArqCamCaminhoBanco + kForaDaPaginaDeCodigo +
                          L" Informe um caminho sem esses caracteres.");
    }
    if (!os::PastaExiste(sistema)) return recusa(L"Diretório de instalação inválido.");

    if (atualizacao) {
        if (!TemSistema(sistema)) return recusa(kAvisoAtualizacaoInvalida);
        std::wstring& backup = pedido.sRaizBackup;
        if (EmBranco(backup)) {
            backup = Apara(sistema) + L"Backup\\";
            install::CriaDiretorio(backup);
        }
        if (!os::PastaExiste(backup)) return recusa(L"Diretório de backup inválido.");
        if (backup.back() != L'\\') backup += L'\\';
        return true;
    }
    if (TemSistema(sistema)) {
        ui::Informacao(L"Você deve informar um diretório que esteja vazio para a instalação inicial do Orvana3");
        return false;
    }
    return true;
}

void TFmPrincipal::edDirOrvanaAfterDialog(std::wstring& Name, bool) {
    if (Name == edDirOrvana.InitialDir) return;
    if (CkTipoInstalacao.ItemIndex() != tiAtualizacao) {
        Name += L'\\';
        return;
    }
    if (TemSistema(Name)) {
        Name += L'\\';
        return;
    }
    Name.clear();
    ui::Aviso(kAvisoAtualizacaoInvalida);
}

void TFmPrincipal::PerguntaCancelamento() {
    if (dialogs::Pergunta(L"Você realmente deseja cancelar a instalação do Orvana 3?", {L"Sim", L"Não"}) == L"Sim")
        install::EncerraAplicacao();
}

void TFmPrincipal::jvwPageBoasVindasCancelButtonClick(bool& Stop) {
    // Asked here, so the wizard-wide handler does not ask a second time.
    Stop = true;
    PerguntaCancelamento();
}

void TFmPrincipal::jvWizardCancelButtonClick() { PerguntaCancelamento(); }

void TFmPrincipal::FormClose() { install::EncerraAplicacao(); }

void TFmPrincipal::jvWizardFinishButtonClick() { install::EncerraAplicacao(); }
