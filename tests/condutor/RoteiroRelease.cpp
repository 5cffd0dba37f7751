/*
 * Sets the options window from the given list, pictures it and confirms it with Ok. It then polls
 * the progress window every 50 ms until the program ends, recording each new upper line with a
 * picture and answering every box with its first button. A single start time covers both windows.
 */
#include "tests/condutor/RoteiroRelease.h"

#include <algorithm>

#include "os/Caminhos.h"
#include "os/Excecoes.h"

namespace condutor {

PercursoRelease ConduzRelease(DWORD pid, const std::vector<std::wstring>& opcoes, const std::wstring& pastaTelas,
                              DWORD limiteMs) {
    const DWORD inicio = GetTickCount();
    {
        // This driver lives only inside the block, so it is gone before the progress window is
        // waited for.
        Condutor janelaOpcoes(pid, 60000, kJanelaOpcoes);
        // The loop goes over every known option, so any option missing from the list is unchecked.
        // An entry in the list that is not among kTodasAsOpcoes is never used.
        for (const std::wstring& opcao : kTodasAsOpcoes)
            janelaOpcoes.Marca(opcao, std::find(opcoes.begin(), opcoes.end(), opcao) != opcoes.end());
        if (!pastaTelas.empty()) janelaOpcoes.Captura(os::ComBarraFinal(pastaTelas) + L"00_Opcoes.bmp");
        janelaOpcoes.Clica(L"Ok");
    }
    Condutor progresso(pid, 60000, kJanelaProgresso);
    Fotografo fotografo(progresso, pastaTelas);
    PercursoRelease percurso;
    while (!progresso.Terminou()) {
        if (GetTickCount() - inicio > limiteMs)
            throw os::Exception(L"A release passou do tempo limite; último passo: " +
                                (percurso.passos.empty() ? std::wstring() : percurso.passos.back()));
        if (IsWindow(progresso.Janela()) && IsWindowVisible(progresso.Janela())) {
            const std::vector<std::wstring> textos = progresso.Textos();
            // Only a change from the last recorded step counts. For example, upper lines A, A, B,
            // A give the steps A, B, A.
            if (!textos.empty() && (percurso.passos.empty() || percurso.passos.back() != textos[0])) {
                percurso.passos.push_back(textos[0]);
                fotografo.Tira(textos[0]);
            }
        }
        for (const Caixa& caixa : CaixasAbertas(pid, progresso.Janela())) {
            // A box without visible buttons is still being built. It is picked up on a later pass.
            if (caixa.botoes.empty()) continue;  // not ready yet
            progresso.Responde(caixa, caixa.botoes[0]);
            percurso.caixas.push_back(caixa);
        }
        Sleep(50);
    }
    return percurso;
}

}  // namespace condutor
