#pragma once
// The program's own information and error messages (shown in TfmPergunta).
#include <string>

namespace dialogs {

void MostraInformacao(const std::wstring& Str);
// Shows the error and returns: the caller decides what follows.
void ExibeErro(const std::wstring& Str);
// Shows the error, then raises the silent abort: the calling operation ends here.
[[noreturn]] void MostraErro(const std::wstring& Str);

}  // namespace dialogs
