#pragma once
// UTF-8 and wide text (UTF-16 on Windows, UTF-32 natively): exception texts, zip names, the
// extractor's script and the stand-ins' records travel as UTF-8.
#include <optional>
#include <string>

namespace os {

std::string ParaUtf8(const std::wstring& texto);
// Empty when the bytes are not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::wstring> DeUtf8(const std::string& bytes);

}  // namespace os
