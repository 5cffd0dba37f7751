#pragma once
// What the engine and the copy routines read from the window that runs them (the system folder,
// the backup root) and where their status lines go. The wizard is the panel of an installation;
// the release's progress window and the tests put their own in place.
#include <optional>
#include <string>

#include "install/RegrasCopia.h"

class PainelMotor {
public:
    virtual ~PainelMotor() = default;
    virtual std::wstring PastaSistema() const = 0;  // ending with a backslash once the page was passed
    virtual std::wstring RaizBackup() const = 0;
    virtual void MostraStatus(const std::wstring& sTexto) = 0;
    // A file the copies gave up on (its destination), after its warning: the run's end names them.
    virtual void RegistraNaoCopiado(const std::wstring& sDestino) = 0;
    // The status line of one file about to be copied (a panel that keeps a log leaves these out of
    // it: the copy that follows has its own line).
    virtual void MostraCopia(const std::wstring& sStatus, const std::wstring& sOrigem, const std::wstring& sDestino) {
        MostraStatus(TextoStatusCopia(sStatus, sOrigem, sDestino));
    }
    // A file the copies wrote, whole (the run's progress advances).
    virtual void ArquivoCopiado(const std::wstring& /*sOrigem*/, const std::wstring& /*sDestino*/) {}
    // A program the engine ran and waited for, with its exit code; none when it could not start.
    virtual void ProgramaExecutado(const std::wstring& /*sComando*/, std::optional<int> /*iCodigo*/) {}
};

// The panel the engine reports to now; a panel that does nothing while none is set.
PainelMotor& Painel();

// Puts a panel in place for as long as the object lives.
class TrocaPainel {
public:
    explicit TrocaPainel(PainelMotor& painel);
    ~TrocaPainel();
    TrocaPainel(const TrocaPainel&) = delete;
    TrocaPainel& operator=(const TrocaPainel&) = delete;

private:
    PainelMotor* anterior_;
};
