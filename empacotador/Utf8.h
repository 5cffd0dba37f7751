#pragma once
// UTF-8 to wide text (UTF-16 on Windows, UTF-32 natively); the other way is ParaUtf8 of
// os/Excecoes.h. Zip names and the extractor's script travel as UTF-8.
#include <optional>
#include <string>

namespace empacotador {

// Empty when the bytes are not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::wstring> DeUtf8(const std::string& bytes);

}  // namespace empacotador
