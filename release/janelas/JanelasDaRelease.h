#pragma once
// The release run's windows: the options dialog, then the progress window with its tray icon.
#include "release/PipelineRelease.h"
#include "release/janelas/FmOpcoes.h"
#include "release/janelas/FmStatus.h"

namespace release::janelas {

class JanelasDaRelease : public JanelasRelease {
public:
    JanelasDaRelease(TFmOpcoes& opcoes, TFmStatus& status) : opcoes_(opcoes), status_(status) {}

    std::optional<EscolhaRelease> EscolheOpcoes() override;
    PainelRelease& Painel() override { return status_; }
    void MostraProgresso() override;
    void RetiraIcone(const std::wstring& sBalao) override;
    void MostraFalha(const std::wstring& sMensagem) override;

private:
    TFmOpcoes& opcoes_;
    TFmStatus& status_;
};

}  // namespace release::janelas
