#pragma once
// Today's date as the user's locale separates it: "dd" + separator + "mm" + separator + "yyyy".
#include <string>

namespace os {

std::wstring DataDeHoje();

}  // namespace os
