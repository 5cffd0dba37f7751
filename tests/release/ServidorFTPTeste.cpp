/*
 * Starts and stops the FTP server for one test and talks to it only through files. The constructor
 * makes the account's home folder and a state folder, launches the Python script with options
 * taken from ComportamentoFTP, and waits for the server to write its port. The destructor asks the
 * server to stop by creating a file, then waits for the file it writes back. Comandos reads the
 * log of commands the server received, and PortaFechada finds a loopback port where nothing
 * listens.
 */
#include "tests/release/ServidorFTPTeste.h"

#include <winsock2.h>
#include <windows.h>

#include <random>
#include <sstream>
#include <stdexcept>

#include "os/Arquivos.h"
#include "os/Processo.h"

namespace {

// Twelve characters drawn uniformly from the 36 lowercase letters and digits; the index range
// 0..35 matches the table length without its null.
std::wstring SenhaAleatoria() {
    const char simbolos[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device fonte;
    std::uniform_int_distribution<int> escolha(0, 35);
    std::wstring senha;
    for (int i = 0; i < 12; ++i) senha += static_cast<wchar_t>(simbolos[escolha(fonte)]);
    return senha;
}

// Waits up to ten seconds for a file the server writes.
bool Espera(const std::wstring& arquivo) {
    // Checks first and sleeps only after a miss, through the comma expression, so a file that is
    // already there returns at once.
    for (int tentativa = 0; tentativa < 200; ++tentativa, Sleep(50))
        if (os::ArquivoExiste(arquivo)) return true;
    return false;
}

}  // namespace

ServidorFTPTeste::ServidorFTPTeste(ComportamentoFTP comportamento) : senha_(SenhaAleatoria()) {
    // CreateDirectoryW fails on a folder that already exists, so leftovers in the test folder make
    // the constructor throw.
    if (!CreateDirectoryW(Raiz().c_str(), nullptr) || !CreateDirectoryW((pasta_ / L"estado").c_str(), nullptr))
        throw std::runtime_error("could not make the server's folders");
    // SCRIPT_SERVIDOR_FTP is joined to the adjacent literals at compile time. The user and
    // password go unquoted, which holds because neither contains a blank.
    std::wstring comando = L"/usr/bin/python3 \"" SCRIPT_SERVIDOR_FTP L"\" --raiz \"" + CaminhoUnix(Raiz()) +
                           L"\" --estado \"" + CaminhoUnix(pasta_ / L"estado") + L"\" --usuario " + usuario_ +
                           L" --senha " + senha_ + L" --limite 300";
    // The default of -1 leaves the option off; 0 refuses every upload.
    if (comportamento.recusaEnviosApos >= 0)
        comando += L" --recusa-apos " + std::to_wstring(comportamento.recusaEnviosApos);
    if (comportamento.truncaRecebidos) comando += L" --trunca-recebidos";
    if (comportamento.renomeiaSemSubstituir) comando += L" --renomear-sem-substituir";
    if (comportamento.recusaRenomearParcial) comando += L" --recusa-renomear-parcial";
    if (comportamento.repeteSenhaRecusada) comando += L" --repete-senha";
    // Wine gives no handle for a Linux process: the server answers through its state files.
    if (!os::Processo::Inicia(comando, SW_HIDE, L"") || !Espera(pasta_ / L"estado\\porta"))
        throw std::runtime_error("the FTP server did not start (is python3-pyftpdlib installed?)");
    // The port file is read as text, and std::stoi throws if it does not start with a number.
    porta_ = std::stoi(LeBytes(pasta_ / L"estado\\porta"));
}

ServidorFTPTeste::~ServidorFTPTeste() {
    // An empty "parar" file asks the server to stop. The wait for "terminado" gives up after about
    // ten seconds, and its result is ignored.
    GravaBytes(pasta_ / L"estado\\parar", "");
    Espera(pasta_ / L"estado\\terminado");
}

std::vector<std::string> ServidorFTPTeste::Comandos() const {
    std::vector<std::string> comandos;
    std::istringstream linhas(LeBytes(pasta_ / L"estado\\comandos"));
    // Splits at '\n', one received command per line.
    for (std::string linha; std::getline(linhas, linha);) comandos.push_back(linha);
    return comandos;
}

int PortaFechada() {
    WSADATA dados;
    if (WSAStartup(MAKEWORD(2, 2), &dados) != 0) throw std::runtime_error("WSAStartup");
    // The address keeps port 0, so bind lets the system choose a free loopback port, and
    // getsockname reads it back. Closing the socket leaves nothing listening there.
    SOCKET soquete = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int tamanho = sizeof endereco;
    bool ok = soquete != INVALID_SOCKET &&
              bind(soquete, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0 &&
              getsockname(soquete, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0;
    if (soquete != INVALID_SOCKET) closesocket(soquete);
    // Runs on both the success and failure paths, before the possible throw.
    WSACleanup();
    if (!ok) throw std::runtime_error("no free port");
    // sin_port is in network byte order.
    return ntohs(endereco.sin_port);
}
