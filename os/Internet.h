#pragma once
// The FTP client that ships with Windows (WinINet): its handles, owned like every other handle, and
// one logged-in session with the few commands an upload needs. Transfers are always binary and
// passive (the client opens the data connection, which firewalls and NAT let through).
// wininet.dll is no KnownDLL, so it is not imported: the first session loads it from the system
// folder (os/BuscaDlls.h) and the program finds its functions by name.
#include <windows.h>
#include <wininet.h>

#include <string>

#include "os/Excecoes.h"
#include "os/Handle.h"

struct TracosInternet {
    using Tipo = HINTERNET;
    static Tipo Vazio() { return nullptr; }
    static bool Valido(Tipo h) { return h != nullptr; }
    static void Fecha(Tipo h);
};
using HandleInternet = os::Handle<TracosInternet>;

namespace os {

// A failure of WinINet, in our own words: Wine's FormatMessageW has no text for WinINet's codes,
// and Windows gives them in its own language. When the server refused a command, its reply
// follows. `oQue` says what was being done ("Falha ao entrar no servidor ...").
class EInternet : public os::Exception {
public:
    EInternet(DWORD codigo, const std::wstring& oQue);
    DWORD Codigo() const noexcept { return codigo_; }
    // The server's reply when it refused a command or the login; empty otherwise.
    const std::wstring& Resposta() const noexcept { return resposta_; }

private:
    EInternet(DWORD codigo, const std::wstring& oQue, std::wstring resposta);
    DWORD codigo_;
    std::wstring resposta_;
};

class SessaoFTP {
public:
    // Connects and logs in; throws EInternet when the server cannot be reached or refuses the login.
    SessaoFTP(const std::wstring& servidor, int porta, const std::wstring& usuario, const std::wstring& senha);

    void MudaPasta(const std::wstring& pasta);
    // Stores the local file under the remote name, replacing any file of that name; returns the
    // number of bytes sent. A local file that cannot be read throws os::EOSError.
    unsigned long long Envia(const std::wstring& arquivoLocal, const std::wstring& nomeRemoto);
    // The size the server gives for the file (command SIZE).
    unsigned long long Tamanho(const std::wstring& nomeRemoto);
    void Renomeia(const std::wstring& de, const std::wstring& para);
    bool Apaga(const std::wstring& nomeRemoto);

private:
    HandleInternet internet_;
    HandleInternet conexao_;
};

}  // namespace os
