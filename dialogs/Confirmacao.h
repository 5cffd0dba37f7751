#pragma once
// A question on the standard confirmation box: one button per caption (1 to 10), title
// "Confirmação", no close box. Returns the caption of the button pressed.
#include <string>
#include <vector>

namespace dialogs {

std::wstring Pergunta(const std::wstring& mensagem, const std::vector<std::wstring>& botoes);

}  // namespace dialogs
