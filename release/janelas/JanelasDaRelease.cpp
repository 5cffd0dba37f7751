/*
 * Connects the release run to its windows: it returns the options dialog's choice, shows the
 * progress window with its tray icon, removes that icon, and shows failures in an error box.
 */
#include "release/janelas/JanelasDaRelease.h"

#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"

namespace release::janelas {

std::optional<EscolhaRelease> JanelasDaRelease::EscolheOpcoes() {
    if (opcoes_.ShowModal() != ui::mrOk) return std::nullopt;
    return opcoes_.Escolha();
}

void JanelasDaRelease::MostraProgresso() {
    status_.TrayIcon.SetActive(true);
    status_.MostraNoCanto();
}

void JanelasDaRelease::RetiraIcone(const std::wstring& sBalao) {
    // An empty text switches the icon off with no balloon.
    if (!sBalao.empty()) status_.TrayIcon.BalloonHint(L"", sBalao, ui::TipoBalao::Informacao, 10000, true);
    status_.TrayIcon.SetActive(false);
}

void JanelasDaRelease::MostraFalha(const std::wstring& sMensagem) {
    ui::Dialogos().CaixaMensagem(sMensagem, ui::Aplicacao::Titulo(), MB_OK | MB_ICONERROR);
}

}  // namespace release::janelas
