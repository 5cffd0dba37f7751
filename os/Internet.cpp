/*
 * Runs an FTP upload session over WinINet, whose functions are found by name in a library loaded
 * on first use and shared by every session. A SessaoFTP connects and logs in within its
 * constructor; MudaPasta, Envia, Tamanho, Renomeia and Apaga then act on that one connection.
 * Every failed call becomes an EInternet whose message comes from a table of Portuguese texts or
 * from the system's text, plus the server's last reply when the code means the server refused.
 * Every name sent to the server passes NomeSeguro first.
 */
#include "os/Internet.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "os/BibliotecaDoSistema.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"

namespace os {

namespace {

// The WinINet functions the sessions use, found by name in the copy of the system folder. Loaded
// once, when the first session starts, and kept until the process ends.
class WinInet {
public:
    // dll_ is built before this body runs, so the library is loaded before the first Resolve.
    WinInet() {
        dll_.Resolve(InternetOpenW, "InternetOpenW");
        dll_.Resolve(InternetConnectW, "InternetConnectW");
        dll_.Resolve(InternetCloseHandle, "InternetCloseHandle");
        dll_.Resolve(InternetGetLastResponseInfoW, "InternetGetLastResponseInfoW");
        dll_.Resolve(InternetWriteFile, "InternetWriteFile");
        dll_.Resolve(FtpSetCurrentDirectoryW, "FtpSetCurrentDirectoryW");
        dll_.Resolve(FtpOpenFileW, "FtpOpenFileW");
        dll_.Resolve(FtpCommandW, "FtpCommandW");
        dll_.Resolve(FtpRenameFileW, "FtpRenameFileW");
        dll_.Resolve(FtpDeleteFileW, "FtpDeleteFileW");
    }

    decltype(&::InternetOpenW) InternetOpenW;
    decltype(&::InternetConnectW) InternetConnectW;
    decltype(&::InternetCloseHandle) InternetCloseHandle;
    decltype(&::InternetGetLastResponseInfoW) InternetGetLastResponseInfoW;
    decltype(&::InternetWriteFile) InternetWriteFile;
    decltype(&::FtpSetCurrentDirectoryW) FtpSetCurrentDirectoryW;
    decltype(&::FtpOpenFileW) FtpOpenFileW;
    decltype(&::FtpCommandW) FtpCommandW;
    decltype(&::FtpRenameFileW) FtpRenameFileW;
    decltype(&::FtpDeleteFileW) FtpDeleteFileW;

private:
    BibliotecaDoSistema dll_{L"wininet.dll"};
};

// A function-local static is built on the first call, only once even with several threads, and
// kept until the process ends.
const WinInet& Api() {
    static const WinInet api;
    return api;
}

struct Palavras {
    DWORD codigo;
    const wchar_t* texto;
};

// The codes an FTP session meets, in words; any other gets the system's text.
const Palavras kPalavras[] = {
    {ERROR_INTERNET_TIMEOUT, L"o servidor não respondeu a tempo"},
    {ERROR_INTERNET_EXTENDED_ERROR, L"o servidor recusou o pedido"},
    {ERROR_INTERNET_NAME_NOT_RESOLVED, L"o nome do servidor não foi encontrado"},
    {ERROR_INTERNET_INCORRECT_USER_NAME, L"o usuário ou a senha foram recusados"},
    {ERROR_INTERNET_INCORRECT_PASSWORD, L"o usuário ou a senha foram recusados"},
    {ERROR_INTERNET_LOGIN_FAILURE, L"o usuário ou a senha foram recusados"},
    {ERROR_INTERNET_CANNOT_CONNECT, L"não foi possível conectar ao servidor"},
    {ERROR_INTERNET_CONNECTION_ABORTED, L"a conexão com o servidor foi interrompida"},
    {ERROR_INTERNET_CONNECTION_RESET, L"a conexão foi encerrada pelo servidor"},
    {ERROR_INTERNET_OPERATION_CANCELLED, L"a operação foi cancelada"},
    {ERROR_INTERNET_SHUTDOWN, L"o cliente FTP do Windows está sendo encerrado"},
    {ERROR_FTP_DROPPED, L"a transferência foi interrompida"},
    {ERROR_FTP_TRANSFER_IN_PROGRESS, L"outra transferência está em andamento"},
};

// Whether the server's last reply tells why: it refused a command or the login.
bool TemRespostaDoServidor(DWORD codigo) {
    return codigo == ERROR_INTERNET_EXTENDED_ERROR || codigo == ERROR_INTERNET_LOGIN_FAILURE ||
           codigo == ERROR_INTERNET_INCORRECT_USER_NAME || codigo == ERROR_INTERNET_INCORRECT_PASSWORD;
}

// The server's last reply on this thread, without the final line break.
std::wstring UltimaResposta() {
    DWORD erro = 0;
    DWORD tamanho = 1024;
    std::wstring resposta(tamanho, L'\0');
    // The first try has room for 1024 characters. On ERROR_INSUFFICIENT_BUFFER, tamanho holds the
    // length needed and the retry adds one for the terminator. Any other failure yields an empty
    // reply, so the message simply lacks it.
    if (!Api().InternetGetLastResponseInfoW(&erro, resposta.data(), &tamanho)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
        resposta.assign(tamanho + 1, L'\0');
        if (!Api().InternetGetLastResponseInfoW(&erro, resposta.data(), &tamanho)) return {};
    }
    resposta.resize(std::min<size_t>(tamanho, resposta.size()));
    // Removes the reply's final CR/LF and any terminator left inside the count.
    while (!resposta.empty() && (resposta.back() == L'\r' || resposta.back() == L'\n' || resposta.back() == L'\0'))
        resposta.pop_back();
    return resposta;
}

// Looks the code up in kPalavras, else asks the system. For a timeout the message reads oQue, then
// ": o servidor não respondeu a tempo.", then the code in parentheses, then the server's reply on
// a new line when one was fetched.
std::wstring Explica(DWORD codigo, const std::wstring& oQue, const std::wstring& resposta) {
    auto palavras = std::find_if(std::begin(kPalavras), std::end(kPalavras),
                                 [codigo](const Palavras& p) { return p.codigo == codigo; });
    std::wstring motivo =
        palavras != std::end(kPalavras) ? std::wstring(palavras->texto) + L"." : os::MensagemDoSistema(codigo);
    std::wstring mensagem = oQue + L": " + motivo + L" (código " + std::to_wstring(codigo) + L")";
    if (!resposta.empty()) mensagem += L"\r\nResposta do servidor: " + resposta;
    return mensagem;
}

// Reads the thread's last error, so it must follow the failing WinINet call before any other call
// that sets that error.
[[noreturn]] void Falha(const std::wstring& oQue) { throw EInternet(GetLastError(), oQue); }

// A name goes into a command line of the FTP control connection: a line break in it would end the
// command and start another.
const std::wstring& NomeSeguro(const std::wstring& nome) {
    // Rejects empty names and any character below 0x20 or equal to 0x7F. Returning the same
    // reference lets the check sit inside a call's argument list.
    if (nome.empty() || std::any_of(nome.begin(), nome.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; }))
        throw os::Exception(L"Nome inválido para o servidor FTP: \"" + nome + L"\".");
    return nome;
}

}  // namespace

}  // namespace os

// Defined outside namespace os because the traits struct is declared globally; closing goes
// through the same loaded library.
void TracosInternet::Fecha(Tipo h) { os::Api().InternetCloseHandle(h); }

namespace os {

EInternet::EInternet(DWORD codigo, const std::wstring& oQue)
    : EInternet(codigo, oQue, TemRespostaDoServidor(codigo) ? UltimaResposta() : std::wstring()) {}
EInternet::EInternet(DWORD codigo, const std::wstring& oQue, std::wstring resposta)
    : os::Exception(Explica(codigo, oQue, resposta)), codigo_(codigo), resposta_(std::move(resposta)) {}

// internet_ is declared before conexao_, so the connection handle closes before the session
// handle. If the connection fails, the constructor throws and internet_ is still closed.
SessaoFTP::SessaoFTP(const std::wstring& servidor, int porta, const std::wstring& usuario, const std::wstring& senha) {
    const std::wstring onde =
        L"Falha ao conectar ao servidor FTP " + servidor + L" (porta " + std::to_wstring(porta) + L")";
    // Checked without repeating it: the password is never part of a message.
    if (std::any_of(senha.begin(), senha.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; }))
        throw os::Exception(onde + L": a senha contém caracteres de controle.");
    internet_.reset(Api().InternetOpenW(L"Instalador Orvana", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!internet_) Falha(onde);
    conexao_.reset(Api().InternetConnectW(internet_.get(), NomeSeguro(servidor).c_str(),
                                          static_cast<INTERNET_PORT>(porta), NomeSeguro(usuario).c_str(), senha.c_str(),
                                          INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0));
    if (!conexao_) Falha(onde);
}

void SessaoFTP::MudaPasta(const std::wstring& pasta) {
    if (!Api().FtpSetCurrentDirectoryW(conexao_.get(), NomeSeguro(pasta).c_str()))
        Falha(L"Falha ao abrir a pasta \"" + pasta + L"\" do servidor FTP");
}

unsigned long long SessaoFTP::Envia(const std::wstring& arquivoLocal, const std::wstring& nomeRemoto) {
    // The local file opens first, so an unreadable one throws os::EOSError before anything is
    // created on the server. Others may read the file meanwhile, but not write it.
    os::HandleKernel local(CreateFileW(arquivoLocal.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!local) os::LancaErroSistema(arquivoLocal);
    const std::wstring onde = L"Falha ao gravar \"" + nomeRemoto + L"\" no servidor FTP";
    HandleInternet remoto(Api().FtpOpenFileW(conexao_.get(), NomeSeguro(nomeRemoto).c_str(), GENERIC_WRITE,
                                             FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD, 0));
    if (!remoto) Falha(onde);

    // Data goes in 256 KiB blocks: a 600 KiB file is sent as 256, 256 and 88 KiB, then a read of 0
    // bytes ends the loop and 614400 is returned.
    std::vector<char> bloco(256 * 1024);
    unsigned long long enviados = 0;
    for (;;) {
        DWORD lidos = 0;
        if (!ReadFile(local.get(), bloco.data(), static_cast<DWORD>(bloco.size()), &lidos, nullptr))
            os::LancaErroSistema(arquivoLocal);
        if (lidos == 0) break;
        DWORD escritos = 0;
        if (!Api().InternetWriteFile(remoto.get(), bloco.data(), lidos, &escritos)) Falha(onde);
        // A short write is reported as a dropped transfer; that code fetches no server reply.
        if (escritos != lidos) throw EInternet(ERROR_FTP_DROPPED, onde);
        enviados += lidos;
    }
    // Closing ends the transfer; WinINet reports no failure of the server's final reply here, which
    // is why the caller asks the server for the size afterwards.
    remoto.reset();
    return enviados;
}

unsigned long long SessaoFTP::Tamanho(const std::wstring& nomeRemoto) {
    const std::wstring onde = L"Falha ao obter o tamanho de \"" + nomeRemoto + L"\" no servidor FTP";
    const std::wstring comando = L"SIZE " + NomeSeguro(nomeRemoto);
    if (!Api().FtpCommandW(conexao_.get(), FALSE, FTP_TRANSFER_TYPE_BINARY, comando.c_str(), 0, nullptr)) Falha(onde);
    const std::wstring resposta = UltimaResposta();
    // Parses a reply such as "213 1048576": the digits start at position 4 and run to the first
    // non-digit or the end. Here that is 7 digits, giving 1048576.
    const size_t fim = resposta.find_first_not_of(L"0123456789", 4);
    const size_t digitos = (fim == std::wstring::npos ? resposta.size() : fim) - std::min<size_t>(4, resposta.size());
    // The reply must start with "213 " and hold 1 to 19 digits, a count that always fits unsigned
    // long long, so stoull cannot overflow. A reply shorter than 4 characters counts 0 digits and
    // is refused.
    if (resposta.rfind(L"213 ", 0) != 0 || digitos == 0 || digitos > 19)
        throw os::Exception(onde + L": resposta inesperada: " + resposta);
    return std::stoull(resposta.substr(4, digitos));
}

void SessaoFTP::Renomeia(const std::wstring& de, const std::wstring& para) {
    if (!Api().FtpRenameFileW(conexao_.get(), NomeSeguro(de).c_str(), NomeSeguro(para).c_str()))
        Falha(L"Falha ao renomear \"" + de + L"\" para \"" + para + L"\" no servidor FTP");
}

bool SessaoFTP::Apaga(const std::wstring& nomeRemoto) {
    // Unlike the other commands, a refusal here returns false instead of throwing, leaving the
    // decision to the caller.
    return Api().FtpDeleteFileW(conexao_.get(), NomeSeguro(nomeRemoto).c_str()) != FALSE;
}

}  // namespace os
