#pragma once
// The build workstation's one-command release ("-CriarIntaladores"): the maker chooses the optional
// steps, then the steps run in their fixed order (release/PassosRelease.h) under the progress window
// and the tray icon, and the program ends saying how the run went (FimDaExecucao), which the entry
// point turns into the exit code its scripts read.
#include <optional>
#include <string>

#include "release/OperacoesRelease.h"
#include "release/PainelRelease.h"
#include "release/PassosRelease.h"

namespace release {

// What the release run needs of its windows (release/janelas/).
class JanelasRelease {
public:
    virtual ~JanelasRelease() = default;
    // The options dialog; nothing when it was closed any way but "Ok".
    virtual std::optional<EscolhaRelease> EscolheOpcoes() = 0;
    // The progress window, where the run and its steps report.
    virtual PainelRelease& Painel() = 0;
    // The tray icon in place, then the progress window at the bottom right corner of the screen.
    virtual void MostraProgresso() = 0;
    // The tray icon's closing balloon (none when empty), then the icon goes.
    virtual void RetiraIcone(const std::wstring& sBalao) = 0;
    // An error no step has shown, in the system's error box.
    virtual void MostraFalha(const std::wstring& sMensagem) = 0;
};

// Runs the release and ends the program through EncerraAplicacao.
[[noreturn]] void ExecutaRelease(OperacoesRelease& operacoes, JanelasRelease& janelas);

}  // namespace release
