// Moving through the wizard: the defaults each installation type applies, the validation of the
// folders, the folder dialog, and cancelling or closing.

#include "dialogs/Confirmacao.h"
#include "install/ConferenciaDoSistema.h"
#include "install/Execucao.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace wizard {

void TFmPrincipal::jvwPageBoasVindasNextButtonClick(bool& Stop) {
    if (jvwPageSistema.Enabled() && CkTipoInstalacao.ItemIndex() < 0) {
        ui::Informacao(L"Você deve informar um tipo de instalação");
        Stop = true;
        return;
    }
    CkAbrirSistema.SetVisible(true);
    const install::EscolhasDoTipo escolhas = oferta_.Escolhas(TipoEscolhido());
    edDirOrvana.SetText(escolhas.sSistema);
    CkInstalarFirebird.SetChecked(escolhas.bFirebird);
    if (!oferta_.bSistema) {
        // A package of modules only.
        CkInstalarFirebird.SetEnabled(!escolhas.bFirebirdFixo);
        jvwPageSistema.SetEnabled(false);
        CkAbrirSistema.SetChecked(false);
        CkAbrirSistema.SetVisible(false);
        return;
    }
    jvwPageSistema.SetEnabled(true);
    jvwPageResumo.SetEnabled(true);
    auto modulos = Modulos();
    for (size_t i = 0; i < modulos.size(); ++i) {
        const install::EscolhasDoTipo::Modulo& escolha = escolhas.modulos[i];
        modulos[i].instalar.SetChecked(escolha.bInstalar);
        modulos[i].instalar.SetEnabled(!escolha.bInstalarFixo);
        if (escolha.bApenasDependenciasFixo)
            modulos[i].apenasDependencias.SetEnabled(!*escolha.bApenasDependenciasFixo);
    }
}

std::optional<install::TipoDoPedido> TFmPrincipal::TipoEscolhido() const {
    if (!oferta_.bSistema) return std::nullopt;
    return TipoDaPagina();
}

install::TipoDoPedido TFmPrincipal::TipoDaPagina() const {
    // No type at all happens only for a package without the system: its modules are updated.
    const int indice = CkTipoInstalacao.ItemIndex();
    return indice < 0 ? install::TipoDoPedido::Atualizacao : static_cast<install::TipoDoPedido>(indice);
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
    Stop = !install::ConfereSistema(pedido);
    // What the check completed (the final backslashes, the backup root made) stays on the page,
    // refused or not.
    edDirOrvana.SetText(pedido.sSistema);
    EdBackup.SetText(pedido.sRaizBackup);
}

void TFmPrincipal::edDirOrvanaAfterDialog(std::wstring& Name, bool) {
    if (Name == edDirOrvana.InitialDir) return;
    if (CkTipoInstalacao.ItemIndex() != tiAtualizacao) {
        Name += L'\\';
        return;
    }
    if (install::PastaTemSistema(Name)) {
        Name += L'\\';
        return;
    }
    Name.clear();
    ui::Aviso(install::kAvisoAtualizacaoInvalida);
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

}  // namespace wizard
