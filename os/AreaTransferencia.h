#pragma once
#include <string>

namespace os {

// Puts text on the clipboard (Unicode text); false when the clipboard is busy.
bool CopiaParaAreaTransferencia(const std::wstring& texto);
std::wstring TextoDaAreaTransferencia();

}  // namespace os
