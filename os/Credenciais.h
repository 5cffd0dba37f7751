#pragma once
// Secrets (passwords) live in the Windows Credential Manager, never in a file of ours. An
// environment variable overrides the stored credential, for tests and automation. A secret is
// never logged or shown, and never part of an error message.
#include <optional>
#include <string>

namespace os {

// The value of the environment variable `variavelAmbiente` when it is set and not empty, else
// the password of the generic credential `alvo` of the Windows Credential Manager (stored as
// UTF-16, as the control panel and "cmdkey /generic" store it); nullopt when neither has one.
// Outside Windows only the environment is read. Throws os::Exception when the Credential Manager
// itself fails.
std::optional<std::wstring> LeSegredo(const std::wstring& alvo, const std::wstring& variavelAmbiente);
// The value of the environment variable as LeSegredo reads it (nullopt when not set or empty), and
// the variable removed from this process's environment (the system's block and the C runtime's
// copy), so that no program started afterwards inherits it.
std::optional<std::wstring> RetiraDoAmbiente(const std::wstring& variavelAmbiente);

}  // namespace os
