/*
 * The system implementation of the dialog service, and the one pointer through which Dialogos()
 * hands out whichever service is current. DialogosDoSistema runs a form's own modal loop, shows
 * message boxes over the application's dialog owner and opens the folder browser on a starting
 * folder. TrocaDialogos swaps that pointer for its lifetime and puts the previous one back, so
 * nested swaps unwind in reverse order.
 */
#include "ui/Dialogos.h"

#include <shlobj.h>

#include "os/Com.h"
#include "ui/Aplicacao.h"
#include "ui/Form.h"

namespace ui {

namespace {

class DialogosDoSistema : public ServicoDialogos {
public:
    int MostraModal(Form& form) override { return form.ExecutaModal(); }

    int CaixaMensagem(const std::wstring& texto, const std::wstring& titulo, UINT tipo) override {
        // MB_TASKMODAL is added to whatever flags the caller passes, so the thread's top-level
        // windows are disabled even when JanelaAtiva returns null.
        return MessageBoxW(JanelaAtiva(), texto.c_str(), titulo.c_str(), tipo | MB_TASKMODAL);
    }

    std::optional<std::wstring> EscolhePasta(const std::wstring& titulo, const std::wstring& pastaInicial) override {
        // The new-style browser needs COM initialised on this thread; the object lives until the
        // function returns.
        os::ApartamentoCom apartamento;
        BROWSEINFOW info{};
        info.hwndOwner = JanelaAtiva();
        info.lpszTitle = titulo.c_str();
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
        info.lpfn = ComecaNaPastaInicial;
        // The callback gets this pointer back as its last argument; pastaInicial outlives the
        // dialog because the call is modal.
        info.lParam = reinterpret_cast<LPARAM>(pastaInicial.c_str());
        PIDLIST_ABSOLUTE lista = SHBrowseForFolderW(&info);
        if (!lista) return std::nullopt;
        wchar_t pasta[MAX_PATH];
        bool ok = SHGetPathFromIDListW(lista, pasta);
        // The item list is freed whether or not a path could be read from it; a folder without a
        // file-system path gives nullopt, as a cancel does.
        CoTaskMemFree(lista);
        if (!ok) return std::nullopt;
        return std::wstring(pasta);
    }

private:
    static HWND JanelaAtiva() { return Aplicacao::JanelaDosDialogos(); }
    // A plain function: the 32-bit callback convention rules out a lambda here.
    static int CALLBACK ComecaNaPastaInicial(HWND janela, UINT mensagem, LPARAM, LPARAM pasta) {
        // TRUE tells the browser that the argument is a path string, not an item list.
        if (mensagem == BFFM_INITIALIZED) SendMessageW(janela, BFFM_SETSELECTIONW, TRUE, pasta);
        return 0;
    }
};

DialogosDoSistema dialogosDoSistema;
ServicoDialogos* servicoAtual = &dialogosDoSistema;

}  // namespace

ServicoDialogos& Dialogos() { return *servicoAtual; }

// std::exchange installs the new service and keeps the old pointer for the destructor to restore.
TrocaDialogos::TrocaDialogos(ServicoDialogos& servico) : anterior_(std::exchange(servicoAtual, &servico)) {}
TrocaDialogos::~TrocaDialogos() { servicoAtual = anterior_; }

void MensagemSimples(const std::wstring& texto) { Dialogos().CaixaMensagem(texto, Aplicacao::Titulo(), MB_OK); }

void Informacao(const std::wstring& texto) {
    Dialogos().CaixaMensagem(texto, Aplicacao::Titulo(), MB_OK | MB_ICONINFORMATION);
}

void Aviso(const std::wstring& texto) { Dialogos().CaixaMensagem(texto, Aplicacao::Titulo(), MB_OK | MB_ICONWARNING); }

}  // namespace ui
