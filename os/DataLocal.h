#pragma once
// The local date and time as the program writes them.
#include <string>

namespace os {

// Today's date as the user's locale separates it: "dd" + separator + "mm" + separator + "yyyy".
std::wstring DataDeHoje();
// Now, "yyyy-mm-dd hh:nn:ss": the stamp of the installation's log and journal lines.
std::wstring DataHoraAgora();

}  // namespace os
