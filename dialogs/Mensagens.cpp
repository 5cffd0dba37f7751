#include "dialogs/Mensagens.h"

#include <memory>

#include "dialogs/FmPergunta.h"
#include "os/Excecoes.h"
#include "ui/Dialogos.h"

namespace dialogs {

namespace {

// One dialog instance at a time: made on demand (or kept from start-up) and destroyed after every
// display, however the display ends.
void Mostra(const std::wstring& Str, bool bErro) {
    struct Descarte {
        ~Descarte() {
            delete fmPergunta;
            fmPergunta = nullptr;
        }
    };
    try {
        Descarte descarte;
        if (!fmPergunta) fmPergunta = new TfmPergunta;
        fmPergunta->MostraMensagem(Str, bErro);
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
