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
    auto recusa = [&](const std::wstring& aviso) {
        ui::Aviso(aviso);
        Stop = true;
    };
    if (EmBranco(edDirOrvana.Text())) return recusa(L"Você deve informar um diretório para instalação.");
    if (edDirOrvana.Text().back() != L'\\') edDirOrvana.SetText(edDirOrvana.Text() + L'\\');
    if (CkTipoInstalacao.ItemIndex() != tiAtualizacao) {
        // ArqCam.ini, written in the middle of the run, holds these paths in the ANSI code page: a
        // character it cannot hold would stop the run there, with the libraries and databases
        // already copied. So it is refused here, before anything is touched.
        if (!os::CabeEmAnsi(edDirOrvana.Text()))
            return recusa(L"O diretório de instalação \"" + edDirOrvana.Text() + kForaDaPaginaDeCodigo +
                          L" Escolha um diretório sem esses caracteres.");
        if (CkTipoInstalacao.ItemIndex() == tiNovaEstacao && !os::CabeEmAnsi(EdArqCam.Text()))
            return recusa(L"O caminho do banco \"" + EdArqCam.Text() + kForaDaPaginaDeCodigo +
                          L" Informe um caminho sem esses caracteres.");
    }
    if (!os::PastaExiste(edDirOrvana.Text())) return recusa(L"Diretório de instalação inválido.");

    if (CkTipoInstalacao.ItemIndex() == tiAtualizacao) {
        if (!TemSistema(edDirOrvana.Text())) return recusa(kAvisoAtualizacaoInvalida);
        if (EmBranco(EdBackup.Text())) {
            EdBackup.SetText(Apara(edDirOrvana.Text()) + L"Backup\\");
            CriaDiretorio(EdBackup.Text());
        }
        if (!os::PastaExiste(EdBackup.Text())) return recusa(L"Diretório de backup inválido.");
        if (EdBackup.Text().back() != L'\\') EdBackup.SetText(EdBackup.Text() + L'\\');
        return;
    }
    if (TemSistema(edDirOrvana.Text())) {
        ui::Informacao(L"Você deve informar um diretório que esteja vazio para a instalação inicial do Orvana3");
        Stop = true;
    }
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
    if (Pergunta(L"Você realmente deseja cancelar a instalação do Orvana 3?", {L"Sim", L"Não"}) == L"Sim")
        EncerraAplicacao();
}

void TFmPrincipal::jvwPageBoasVindasCancelButtonClick(bool& Stop) {
    // Asked here, so the wizard-wide handler does not ask a second time.
    Stop = true;
    PerguntaCancelamento();
}

void TFmPrincipal::jvWizardCancelButtonClick() { PerguntaCancelamento(); }

void TFmPrincipal::FormClose() { EncerraAplicacao(); }

void TFmPrincipal::jvWizardFinishButtonClick() { EncerraAplicacao(); }
