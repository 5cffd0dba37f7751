#pragma once
// The connection's character set is ISO8859_1: each byte is the character of the same number.
#include <optional>
#include <string>
#include <string_view>

namespace db {

std::wstring DeLatin1(std::string_view bytes);
// nullopt when the text holds a character that ISO8859_1 cannot represent. The caller words the
// error, so that a password never ends up in a message.
std::optional<std::string> ParaLatin1(const std::wstring& texto);

}  // namespace db
