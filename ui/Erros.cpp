/*
 * Decides what becomes of an exception caught around an event handler. EAbort is dropped,
 * os::Exception and std::exception turn into error boxes, and anything else is stored until
 * RelancaExcecaoPendente throws it again.
 */
#include "ui/Erros.h"

#include <windows.h>
#include <cstring>
#include <string>
#include <utility>

#include "os/Excecoes.h"
#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"

namespace ui {

static std::exception_ptr excecaoPendente;

void ReportaExcecaoNoLacoDeMensagens(std::exception_ptr excecao) {
    try {
        std::rethrow_exception(excecao);
    } catch (const os::EAbort&) {
    } catch (const os::Exception& erro) {
        Dialogos().CaixaMensagem(erro.Mensagem(), Aplicacao::Titulo(), MB_OK | MB_ICONERROR);
    } catch (const std::exception& erro) {
        Dialogos().CaixaMensagem(std::wstring(erro.what(), erro.what() + strlen(erro.what())), Aplicacao::Titulo(),
                                 MB_OK | MB_ICONERROR);
    } catch (...) {
        // Only the first unknown exception is kept. The posted null message wakes a loop blocked
        // in GetMessage so that it can rethrow.
        if (!excecaoPendente) excecaoPendente = excecao;
        PostMessageW(nullptr, WM_NULL, 0, 0);
    }
}

void RelancaExcecaoPendente() {
    // The slot is cleared before the rethrow, so each stored exception is thrown once.
    if (auto excecao = std::exchange(excecaoPendente, nullptr)) std::rethrow_exception(excecao);
}

}  // namespace ui
