#include "dialogs/Mensagens.h"

#include <memory>

#include "dialogs/FmPergunta.h"
#include "os/Excecoes.h"
#include "ui/Dialogos.h"

namespace dialogs {

namespace {

// A dialog of its own for every display, destroyed however the display ends. Window messages run
// while a dialog is on screen: a message shown from one of their handlers gets a dialog of its own
// and leaves the one below as it was.
void Mostra(const std::wstring& Str, bool bErro) {
    try {
        auto dialogo = std::make_unique<TfmPergunta>();
        dialogo->MostraMensagem(Str, bErro);
    } catch (const os::EAbort&) {
        throw;
    } catch (const os::Exception& erro) {
        ui::MensagemSimples(erro.Mensagem());
    }
}

}  // namespace

void MostraInformacao(const std::wstring& Str) { Mostra(Str, false); }

void ExibeErro(const std::wstring& Str) { Mostra(Str, true); }

void MostraErro(const std::wstring& Str) {
    ExibeErro(Str);
    throw os::EAbort();
}

}  // namespace dialogs
