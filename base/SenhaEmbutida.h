#pragma once
// The database password (sSenhaBanco) the build was given, for customer sites, where no secret
// store holds it. The maker's build takes it from the environment variable
// ORVANA_SENHA_BANCO_COMPILACAO when it is configured; the program carries it masked, never as
// plain text, and the secret store and ORVANA_SENHA_BANCO still take precedence over it. The mask
// only keeps it from a casual reading of the file: the key is in the program too, and anyone who
// has the program can recover the password.
#include <optional>
#include <string>

namespace base {

// Empty when the build was given no password.
std::optional<std::wstring> SenhaBancoEmbutida();

}  // namespace base
