#pragma once
// The build workstation's release as the maker runs it: the options window, then the progress window
// until the program ends, every message it shows read and answered.
#include <string>
#include <vector>

#include "tests/condutor/Condutor.h"

namespace condutor {

inline constexpr JanelaConduzida kJanelaOpcoes{L"Opções", L"Ok"};
inline constexpr JanelaConduzida kJanelaProgresso{L"Gerador de Instaladores do Orvana3", nullptr};

// Every option of the options window, by its caption.
inline const std::vector<std::wstring> kTodasAsOpcoes = {
    L"Compilar BPL's Especificas",
    L"Atualizar C:\\Compilado\\BPLEspecifica\\",
    L"Testar Abertura das BPL's Especificas",
    L"Fazer Versão do Sistema",
    L"Criar Arquivos Atualização Via FTP",
    L"Enviar Arquivos Atualizados para FTP",
};

struct PercursoRelease {
    std::vector<std::wstring> passos;  // the progress window's upper line, each new text in order
    std::vector<Caixa> caixas;         // the messages answered, in order
};

// Checks the given options (and unchecks the others), confirms with "Ok", then follows the progress
// window until the program ends by itself, answering each message with its first button. A picture
// of the progress window is kept at each new step when pastaTelas is given. Throws os::Exception
// when a window does not come or the whole run passes the limit.
PercursoRelease ConduzRelease(DWORD pid, const std::vector<std::wstring>& opcoes, const std::wstring& pastaTelas,
                              DWORD limiteMs);

}  // namespace condutor
