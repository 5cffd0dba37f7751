/*
 * Turns the engine panel's messages and questions into lines of the run's log, tagged by their
 * kind. Each question is answered without asking anybody, and the answer is logged with it.
 */
#include "app/PainelSilencioso.h"

#include <algorithm>

namespace app {

void PainelSilencioso::Mensagem(install::TipoMensagem tipo, const std::wstring& sTexto) {
    switch (tipo) {
    case install::TipoMensagem::Simples:
        registro_.Escreve(L"Mensagem", sTexto);
        break;
    case install::TipoMensagem::Aviso:
        registro_.Escreve(L"Aviso", sTexto);
        break;
    case install::TipoMensagem::Informacao:
    case install::TipoMensagem::Nota:
        // Notes and information share one tag in the log.
        registro_.Escreve(L"Informação", sTexto);
        break;
    case install::TipoMensagem::Erro:
        registro_.Escreve(L"Erro", sTexto);
        break;
    }
}

std::wstring PainelSilencioso::Pergunta(const std::wstring& sTexto, const std::vector<std::wstring>& botoes) {
    // The last button is the starting answer. "Não" replaces it when offered, and "Cancelar"
    // replaces that when offered, because it is checked last. For example, {"Sim", "Não",
    // "Cancelar"} gives "Cancelar", and no buttons give an empty answer, logged as "nenhuma".
    std::wstring resposta = botoes.empty() ? std::wstring() : botoes.back();
    for (const wchar_t* nada : {L"Não", L"Cancelar"})
        if (std::find(botoes.begin(), botoes.end(), nada) != botoes.end()) resposta = nada;
    registro_.Escreve(L"Pergunta", sTexto + L"\rResposta: " + (resposta.empty() ? L"nenhuma" : resposta));
    return resposta;
}

}  // namespace app
