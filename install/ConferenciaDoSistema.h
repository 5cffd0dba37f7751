#pragma once
// The checks of an installation's system folder before anything is touched, as the wizard's system
// page makes them: each refusal is a message on the engine's panel (install/PainelMotor.h).
#include <string>

#include "install/PedidoInstalacao.h"

namespace install {

// The warning for an update aimed at a folder without the system.
extern const wchar_t* const kAvisoAtualizacaoInvalida;

// Whether the folder holds an installed system (its Orv3Main.bpl or Sistema.exe).
bool PastaTemSistema(const std::wstring& sPasta);

// Completes and checks the request's folders: the system folder (and an update's backup root) end
// with a backslash, and an update's blank backup root becomes the system folder's "Backup\", made.
// A refusal is told on the panel; then false. What was completed stays in the request either way.
bool ConfereSistema(PedidoInstalacao& pedido);

}  // namespace install
