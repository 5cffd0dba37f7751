#pragma once
// Every modal display goes through one replaceable service: our own modal forms, the system's
// message boxes and the folder browser. Production shows real windows; tests install a service
// that answers from a script and records what was shown.
#include <windows.h>
#include <optional>
#include <string>

namespace ui {

class Form;

class ServicoDialogos {
public:
    virtual ~ServicoDialogos() = default;
    // Shows the form modally and returns its modal result.
    virtual int MostraModal(Form& form) = 0;
    // A system message box (MB_* flags); returns the ID* of the button pressed.
    virtual int CaixaMensagem(const std::wstring& texto, const std::wstring& titulo, UINT tipo) = 0;
    // Folders only, no "new folder" button; empty when the user cancels.
    virtual std::optional<std::wstring> EscolhePasta(const std::wstring& titulo, const std::wstring& pastaInicial) = 0;
};

ServicoDialogos& Dialogos();

// Puts another service in place for as long as this object lives.
class TrocaDialogos {
public:
    explicit TrocaDialogos(ServicoDialogos& servico);
    ~TrocaDialogos();
    TrocaDialogos(const TrocaDialogos&) = delete;
    TrocaDialogos& operator=(const TrocaDialogos&) = delete;

private:
    ServicoDialogos* anterior_;
};

// A plain message box with an OK button and the platform's look, as the program's
// "ShowMessage"-style notices are.
void MensagemSimples(const std::wstring& texto);
void Aviso(const std::wstring& texto);       // warning icon, OK button
void Informacao(const std::wstring& texto);  // information icon, OK button

}  // namespace ui
