#pragma once
// The installation request of the unattended options (app/OpcoesSilencioso.h) over what the package
// offers: what the wizard would choose for the type, changed where the options say and where a
// person could change it, then the checks of the wizard's system page.
#include <optional>
#include <string>

#include "app/OpcoesSilencioso.h"
#include "install/OfertaDoPacote.h"
#include "install/PedidoInstalacao.h"

namespace app {

// A choice the wizard would not let a person make, or one the package cannot serve: the run stops
// before anything is touched.
struct RecusaDasOpcoes {
    std::wstring sMotivo;
};

// Unknown module keys are a typing error, found before the package is even looked at: throws
// os::Exception naming the key.
void VerificaChaves(const OpcoesSilencioso& opcoes);

// The request, with the run's stamp sDataHora and without opening the system at the end. Throws
// RecusaDasOpcoes for a choice refused; none when a check of the wizard's pages refused (its message
// went to the engine's panel, as the page shows it).
std::optional<install::PedidoInstalacao> PedidoDasOpcoes(const install::OfertaDoPacote& oferta,
                                                         const OpcoesSilencioso& opcoes, const std::wstring& sDataHora);

}  // namespace app
