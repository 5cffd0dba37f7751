#pragma once
// The customer-specific packages, in their fixed order: each entry is the customer's folder name
// (letters and underscores), a backslash and the file name of that customer's build of a package.
#include <array>
#include <string_view>

namespace install {

extern const std::array<std::wstring_view, 32> BplsEspecificas;

}  // namespace install
