#pragma once
// What the engine and the copy routines read from the window that runs them (the system folder,
// the backup root) and where their status lines go. The wizard is the panel of an installation;
// the release's progress window and the tests put their own in place.
#include <string>

class PainelMotor {
public:
    virtual ~PainelMotor() = default;
    virtual std::wstring PastaSistema() const = 0;  // ending with a backslash once the page was passed
    virtual std::wstring RaizBackup() const = 0;
    virtual void MostraStatus(const std::wstring& sTexto) = 0;
    // A file the copies gave up on (its destination), after its warning: the run's end names them.
    virtual void RegistraNaoCopiado(const std::wstring& sDestino) = 0;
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
