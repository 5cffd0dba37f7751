#pragma once
// Settings that replace the build workstation's fixed places and the maker's servers and
// accounts. Plain settings come from "Instalador_Orvana.ini" beside the program, one
// "name=value" per line (a section header such as [Configuracoes], blank lines and lines
// starting with ";" or "#" are skipped); whatever the file does not set keeps its default.
// Passwords are secrets: never in that file, read only through os::LeSegredo.
#include <functional>
#include <string>
#include <vector>

namespace base {

struct Configuracoes {
    std::wstring sServidorCompilacao;  // build server: its share "compilado" and its database server
    std::wstring sServidorFTP;         // the maker's FTP server and account for the update files
    std::wstring sUsuarioFTP;
    int iPortaFTP = 21;
    std::wstring sPastaFTP = L"/";  // remote folder of the update files
    // Folders of the build workstation, always ending with a backslash.
    std::wstring sPastaFontes = L"X:\\Fontes\\";
    std::wstring sPastaRelease = L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\";
    std::wstring sPastaCompilado = L"C:\\Compilado\\";
    // The compiler installations, one sub-folder "Dcc32_" + compiler tag each, holding dcc32.exe.
    std::wstring sPastaCompiladores = L"X:\\Fontes\\Satelites\\Norvik\\CompilaAutomatico\\XE10\\";
    // Password of the Firebird server's SYSDBA as the installer package's server comes set up;
    // the wizard's Firebird page shows it to the customer.
    std::wstring sSenhaPadraoFirebird = L"bluefrost";
    // The table of product configurations and the folder of the products' empty databases (one
    // sub-folder per product).
    std::wstring sArquivoConfigVersoes = L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\SFX\\_ConfigVersoes.ini";
    std::wstring sPastaBasesVazias =
        L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Base Vazia de Todos os Produtos\\";

    // The folder "Instalador Orvana3" on the build server's share "compilado", ending with a
    // backslash; empty while sServidorCompilacao is not set.
    std::wstring CompartilhamentoCompilado() const;
    // The folder "Clientes" on the same share, where each satellite program gets a folder; ending
    // with a backslash, empty while sServidorCompilacao is not set.
    std::wstring CompartilhamentoClientes() const;
    // Places inside the source tree, ending with a backslash: the satellite programs (root of the
    // project search and home of the two list files) and the customer-specific packages.
    std::wstring PastaSatelites() const { return sPastaFontes + L"Satelites\\"; }
    std::wstring PastaFontesBplEspecifica() const { return sPastaFontes + L"Norvik\\bplEspecifica\\"; }
    // Program name of the archiver that packs the installers and update files, as the batch
    // files start it from the SFX or FTP folder (our own one is Empacotador.exe).
    std::wstring sArquivador = L"WinRar.exe";
    // The command line that signs one file, "%1" standing for the file (signtool sign /fd SHA256
    // /a /tr <time-stamp server> /td SHA256 "%1"); empty, the default, signs nothing.
    std::wstring sComandoAssinatura;
};

// The settings given by the lines of an "Instalador_Orvana.ini". Throws os::Exception, naming the
// line, for an unknown name, a line without "=", a port that is no number from 1 to 65535, and
// a password, whose place is the Credential Manager; no message repeats what a line holds
// besides a known setting's name, since a misplaced line may well be a password.
Configuracoes InterpretaConfiguracoes(const std::vector<std::wstring>& linhas);
// The same, but a line that would be refused is passed over: its message goes to aoRecusarLinha and
// the setting keeps its default.
Configuracoes InterpretaConfiguracoes(const std::vector<std::wstring>& linhas,
                                      const std::function<void(const std::wstring&)>& aoRecusarLinha);

#ifdef _WIN32
// The settings of "Instalador_Orvana.ini" in `pastaDoPrograma` (ending with a backslash), or the
// defaults when there is no such file.
Configuracoes LeConfiguracoes(const std::wstring& pastaDoPrograma);
// For the wizard, which opens whatever it finds: refused lines (and a file that cannot be read) go
// to aoRecusarLinha, and what they would have set keeps its default.
Configuracoes LeConfiguracoesComAvisos(const std::wstring& pastaDoPrograma,
                                       const std::function<void(const std::wstring&)>& aoRecusarLinha);
// The settings of this run: read from beside the program on the first call, kept afterwards.
const Configuracoes& ConfiguracoesDaExecucao();
#endif

// The secret settings sSenhaBanco (password of the database user systemuser) and sSenhaFTP.
// Throws os::Exception saying where to store the secret when none is stored.
std::wstring SenhaBanco();
std::wstring SenhaFTP();
// Takes the secrets' environment variables (ORVANA_SENHA_BANCO, ORVANA_SENHA_FTP) into this
// process, where SenhaBanco and SenhaFTP look first, and removes them from its environment: no
// program the tools start (compiler, batch files, the ERP under test) inherits a secret. Called once
// at start; a later call replaces what an earlier one took.
void TomaSegredosDoAmbiente();

}  // namespace base
