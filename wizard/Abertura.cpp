// What the wizard shows when it opens: the package's parts and versions, a customer-specific
// package, an installed system beside the program and its data repository (install/OfertaDoPacote.h).
#include <windows.h>

#include "install/OfertaDoPacote.h"
#include "install/PedidoInstalacao.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace wizard {

void TFmPrincipal::FormShow() {
    LbVersaoEspecifica.SetVisible(false);
    LbVersaoEspecifica.SetCaption(L"");
    oferta_ = install::LeOfertaDoPacote(install::PastaDoPacote(sPastaDoPrograma), sPastaDoPrograma);
    for (const std::wstring& aviso : oferta_.avisos) ui::Aviso(aviso);
    auto modulos = Modulos();
    for (size_t i : install::kOrdemDosRotulos) {
        Modulo& modulo = modulos[i];
        modulo.versao.SetCaption(L"Versão Atual:" + std::wstring(modulo.espacosNoRotulo) +
                                 oferta_.modulos[i].sVersaoPacote + L"\rVersão Instalada: " +
                                 oferta_.modulos[i].sVersaoInstalada);
    }
    sDataHora = install::CarimboDaExecucao();

    AtualizaPaginas();
    MostraVersaoEspecifica();
    ProcuraSistemaInstalado();
    OfereceRestauracaoPendente();

    SetForegroundWindow(Janela());
    BringToFront();
    FocaTipoDeInstalacao();
}

// The first choice a person makes: the focus starts on the chosen type (the first when none is),
// where the arrow keys move among them. Not while the type is fixed or hidden.
void TFmPrincipal::FocaTipoDeInstalacao() {
    HWND grupo = CkTipoInstalacao.Janela();
    if (!grupo || !IsWindowVisible(grupo) || !IsWindowEnabled(grupo)) return;
    HWND alvo = nullptr;
    for (HWND opcao = GetWindow(grupo, GW_CHILD); opcao; opcao = GetWindow(opcao, GW_HWNDNEXT)) {
        if (!alvo) alvo = opcao;
        if (SendMessageW(opcao, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            alvo = opcao;
            break;
        }
    }
    if (alvo) ::SetFocus(alvo);
}

void TFmPrincipal::AtualizaPaginas() {
    jvFirebird.SetEnabled(oferta_.bFirebird);
    jvwPageSistema.SetEnabled(oferta_.bSistema);
    CkTipoInstalacao.SetVisible(oferta_.bSistema);
    auto modulos = Modulos();
    for (size_t i = 0; i < modulos.size(); ++i) modulos[i].pagina.SetEnabled(oferta_.modulos[i].bNoPacote);
    if (oferta_.bAlgumModulo) ckSomentePacotes.SetVisible(true);
}

void TFmPrincipal::MostraVersaoEspecifica() {
    if (!oferta_.bEspecifica) return;
    CkTipoInstalacao.SetEnabled(false);
    CkTipoInstalacao.SetItemIndex(tiAtualizacao);
    LsConfig.Items().Assign(oferta_.linhasEspecifica);
    std::wstring aviso = L"Atenção!\rVersão específica para\r";
    for (const auto& linha : LsConfig.Items()) aviso += linha + L"\r\n";
    LbVersaoEspecifica.SetCaption(aviso);
    LbVersaoEspecifica.SetVisible(true);
}

void TFmPrincipal::ProcuraSistemaInstalado() {
    if (!oferta_.bArqCamLocal) return;
    CkTipoInstalacao.SetItemIndex(tiAtualizacao);
    CkTipoInstalacao.SetEnabled(false);
    if (!oferta_.PastaFixa()) return;
    LbRepositorio.SetVisible(true);
    edDirOrvana.SetEnabled(false);
}

}  // namespace wizard
