#pragma once
// The one interface through which the engine, the copy routines and the look before a run report:
// status lines, the files copied and those given up on, the programs run, what a person is told
// or asked, and the pauses where a window may answer. The wizard is the panel of an installation,
// the unattended mode has one of its own (app/PainelSilencioso.h); the release's progress window and
// the tests put their own in place.
#include <optional>
#include <string>
#include <vector>

#include "install/RegrasCopia.h"

namespace install {

// How a message is put before a person: a plain box, the warning box, and the program's own message
// dialog for information and for errors; a note is the plain box with the information icon.
enum class TipoMensagem { Simples, Aviso, Informacao, Erro, Nota };

class PainelMotor {
public:
    virtual ~PainelMotor() = default;
    virtual void MostraStatus(const std::wstring& sTexto) = 0;
    // A file the copies gave up on (its destination), after its warning: the run's end names them.
    virtual void RegistraNaoCopiado(const std::wstring& sDestino) = 0;
    // The status line of one file about to be copied (a panel that keeps a log leaves these out of
    // it: the copy that follows has its own line).
    virtual void MostraCopia(const std::wstring& sStatus, const std::wstring& sOrigem, const std::wstring& sDestino) {
        MostraStatus(TextoStatusCopia(sStatus, sOrigem, sDestino));
    }
    // A file the copies wrote, whole, with its size (the run's progress advances).
    virtual void ArquivoCopiado(const std::wstring& /*sOrigem*/, const std::wstring& /*sDestino*/,
                                unsigned long long /*iBytes*/) {}
    // A program the engine ran and waited for, with its exit code; none when it could not start.
    virtual void ProgramaExecutado(const std::wstring& /*sComando*/, std::optional<int> /*iCodigo*/) {}

    // What a person is told and asked, and the moments long work lets a window answer. A panel that
    // does not take these on passes them to the panel it replaced (the wizard's, in every mode of the
    // program that makes it); with none left, nothing is shown and a question gets its last answer,
    // which callers make the one that changes nothing.
    virtual void Mensagem(TipoMensagem tipo, const std::wstring& sTexto);
    // Returns the caption of the button chosen.
    virtual std::wstring Pergunta(const std::wstring& sTexto, const std::vector<std::wstring>& botoes);
    // Long work goes on (a file copied, a folder walked, a pause): a panel with a window lets its
    // pending messages run, as often as it sees fit.
    virtual void Prossegue();

private:
    friend class TrocaPainel;
    PainelMotor* anterior_ = nullptr;
};

// The panel the engine reports to now; a panel that does nothing while none is set.
PainelMotor& Painel();

// Shows the error on the panel, then raises the silent abort (os::EAbort): the operation ends here.
[[noreturn]] void Interrompe(const std::wstring& sTexto);

// Puts a panel in place for as long as the object lives.
class TrocaPainel {
public:
    explicit TrocaPainel(PainelMotor& painel);
    ~TrocaPainel();
    TrocaPainel(const TrocaPainel&) = delete;
    TrocaPainel& operator=(const TrocaPainel&) = delete;

private:
    PainelMotor& painel_;
    PainelMotor* anterior_;
};

}  // namespace install
