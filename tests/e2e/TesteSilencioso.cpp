// The unattended installation as a script runs it: the real Instalador_Orvana.exe started with
// "-Silencioso" beside a real package, its output taken from a file, its windows looked for while
// it runs; then its exit code, the files on disk and its log.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <functional>
#include <map>

#include "app/CodigosSaida.h"
#include "install/ManifestoPacote.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/ProgramaEmExecucao.h"
#include "tests/comum/Retrato.h"
#include "tests/e2e/Pacote.h"

namespace {

namespace fs = std::filesystem;

// Result of one run: the exit code, the captured stdout and stderr text rebuilt with "\n" line
// ends, and one window class for each time a window was seen. The same window is recorded again on
// every poll, so repeats are normal, and the tests only check whether the list is empty.
struct Execucao {
    DWORD codigo = 0;
    std::wstring saida;                 // what it printed
    std::vector<std::wstring> janelas;  // the classes of the windows it had at some moment
};

// State handed to EnumWindows through its LPARAM: the pid to match and where to append classes. It
// points into the Execucao owned by Executa, so it is valid only while that call runs.
struct Busca {
    DWORD pid;
    std::vector<std::wstring>* janelas;
};

// Called by EnumWindows once per top-level window. It records the class only when the window
// belongs to the installer's process, and always returns TRUE so the enumeration visits every
// window instead of stopping at the first match.
BOOL CALLBACK AnotaJanela(HWND janela, LPARAM dados) {
    auto* busca = reinterpret_cast<Busca*>(dados);
    DWORD pid = 0;
    GetWindowThreadProcessId(janela, &pid);
    if (pid == busca->pid) {
        // Starts empty, so if GetClassNameW fails an empty class is still pushed and the window is
        // still counted. Names longer than the buffer are truncated, which does not matter for an
        // emptiness check.
        wchar_t classe[256] = L"";
        GetClassNameW(janela, classe, 256);
        busca->janelas->push_back(classe);
    }
    return TRUE;
}

// Runs the installer in its folder with its output in a file, looking for its windows every few
// milliseconds until it ends.
Execucao Executa(const std::wstring& pasta, const std::vector<std::wstring>& opcoes) {
    // The program path is quoted so an installer folder with spaces still parses, and
    // "-Silencioso" always comes before the case's options.
    std::wstring linha = L"\"" + pasta + L"Instalador_Orvana.exe\" -Silencioso";
    // Quoted as the command-line rules want: a final backslash doubled, so it does not escape the quote.
    for (const std::wstring& opcao : opcoes) linha += L" \"" + opcao + (opcao.back() == L'\\' ? L"\\" : L"") + L"\"";
    // CREATE_ALWAYS truncates output left by an earlier run in the same folder. The restore test
    // calls Executa several times with the same installer folder, so without it each
    // Execucao.saida would also hold the earlier runs' output.
    const std::wstring arquivoSaida = pasta + L"saida.txt";
    // The handle must be inheritable and CreateProcessW must be told to inherit (the TRUE in its
    // call); otherwise the child's stdout would not reach the file.
    SECURITY_ATTRIBUTES herdavel{sizeof(herdavel), nullptr, TRUE};
    os::HandleKernel saida(CreateFileW(arquivoSaida.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &herdavel, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    inicio.dwFlags = STARTF_USESTDHANDLES;
    // stdout and stderr share one handle, so both streams end up interleaved in one file in the
    // order written.
    inicio.hStdOutput = inicio.hStdError = saida.get();
    PROCESS_INFORMATION processo{};
    // CreateProcessW may modify its command line, hence the writable linha.data(). The installer
    // folder is the working directory, so relative paths resolve there and a log "beside the
    // program" lands in that folder.
    if (!CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE, 0, nullptr, pasta.c_str(), &inicio, &processo))
        throw os::Exception(L"O instalador não pôde ser iniciado.");
    // Both handles from CreateProcessW are wrapped, so they are closed on every return path,
    // including the throw from a failing expectation helper.
    os::HandleKernel handle(processo.hProcess), linhaDeExecucao(processo.hThread);
    Execucao execucao;
    Busca busca{processo.dwProcessId, &execucao.janelas};
    // Each pass waits up to 5 ms and then scans the windows. The loop ends when the process exits
    // or after 120000 ms of GetTickCount time. The unsigned subtraction stays correct even if the
    // tick counter wraps during the run.
    for (DWORD comeco = GetTickCount(); WaitForSingleObject(handle.get(), 5) == WAIT_TIMEOUT;) {
        EnumWindows(AnotaJanela, reinterpret_cast<LPARAM>(&busca));
        if (GetTickCount() - comeco > 120000) {
            // A hung installer is killed with exit code 99, so the EXPECT on the exit code shows
            // 99 rather than blocking the test forever.
            TerminateProcess(handle.get(), 99);
            break;
        }
    }
    GetExitCodeProcess(handle.get(), &execucao.codigo);
    // Our write handle is closed before reading, so no handle of this process is left on saida.txt
    // when the file is read and when the folder is removed.
    saida.reset();
    for (const std::wstring& l : os::LeLinhas(arquivoSaida)) execucao.saida += l + L"\n";
    return execucao;
}

// Path of the shortcut on the current user's desktop. A successful install can create it there, so
// each test deletes it afterwards to keep cases independent. The result of SHGetFolderPathW is not
// checked.
std::wstring AtalhoNaAreaDeTrabalho() {
    wchar_t pasta[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_DESKTOP, nullptr, SHGFP_TYPE_CURRENT, pasta);
    return std::wstring(pasta) + L"\\Orvana.lnk";
}

// The one log under a backup root: in the folder named by the run's time stamp.
std::wstring RegistroEm(const std::wstring& raiz) {
    // Only direct subfolders of raiz are searched, and the first one holding Instalacao.log wins.
    // directory_iterator order is unspecified, so this relies on one run per backup root. When
    // nothing is found, the returned path does not exist, so Texto gives an empty text and each
    // expected line fails visibly.
    if (os::PastaExiste(raiz))
        for (const auto& entrada : fs::directory_iterator(raiz))
            if (entrada.is_directory() && fs::exists(entrada.path() / L"Instalacao.log"))
                return (entrada.path() / L"Instalacao.log").wstring();
    return raiz + L"(sem registro)";
}

// Returns an empty text for a missing file instead of throwing, so the per-line find expectations
// report what is missing.
std::wstring Texto(const std::wstring& arquivo) {
    std::wstring texto;
    if (os::ArquivoExiste(arquivo))
        for (const std::wstring& linha : os::LeLinhas(arquivo)) texto += linha + L"\n";
    return texto;
}

// One row of the table. The callbacks take the case's folder paths because the folders are created
// fresh for each case in the loop. The folder strings are concatenated directly with file names
// such as L"Sistema.exe", so they end with their separator.
struct Caso {
    const char* nome;
    Pacote pacote;
    std::function<std::vector<std::wstring>(const std::wstring& S, const std::wstring& outra)> opcoes;
    // The exit code the installer must end with, compared as a DWORD.
    int codigo;
    // Where the log is, given the installer's folder, the system folder and the other folder;
    // empty: there is none.
    std::function<std::wstring(const std::wstring& I, const std::wstring& S, const std::wstring& outra)> registro;
    // Each entry must occur as a substring somewhere in the log. An empty list leaves only the
    // checks common to every case.
    std::vector<std::wstring> noRegistro;  // texts the log holds
    // Optional; the loop calls it only when set. It runs before the installer starts.
    std::function<void(const std::wstring& S, const std::wstring& outra)> prepara = {};
    std::function<void(const std::wstring& S)> verifica = {};
};

// A package without modules and with the database server as a setup program; the case asking for a
// module with it is refused.
Pacote SemModulos() {
    Pacote p;
    p.modulos = false;
    p.firebird = ServidorNoPacote::Setup;
    return p;
}

// A package with no database server, so a run that asks for one is refused.
Pacote SemFirebird() {
    Pacote p;
    p.firebird = ServidorNoPacote::Nenhum;
    return p;
}

// For runs that get as far as the backup step: the log is in the time-stamped run folder under
// S\Backup.
std::wstring NoBackupDoSistema(const std::wstring&, const std::wstring& S, const std::wstring&) {
    return RegistroEm(S + L"Backup\\");
}
// For runs refused during validation: the log is written next to the installer.
std::wstring AoLadoDoPrograma(const std::wstring& I, const std::wstring&, const std::wstring&) {
    return I + L"Instalacao.log";
}
// An empty path tells the loop that no log is expected; it then checks for the usage hint and that
// S was left empty.
std::wstring Nenhum(const std::wstring&, const std::wstring&, const std::wstring&) { return L""; }

// Fakes an existing install. Sistema.exe makes the folder acceptable for an update (without it,
// the update case is refused), and an old module file with content "antigo" makes its replacement
// by the package's copy observable.
void SistemaInstalado(const std::wstring& S, const std::wstring&) {
    GravaBytes(S + L"Sistema.exe", "instalado");
    CreateDirectoryW((S + L"NFe").c_str(), nullptr);
    GravaBytes(S + L"NFe\\OrvNFe.dll", "antigo");
}

// Each case runs in fresh folders and is checked for its exit code and for no windows. Then either
// its log lines and printed log path are checked, or, for argument errors, the usage hint and the
// untouched system folder.
TEST(Silencioso, TabelaDeCasos) {
    const Caso casos[] = {
        {"primeira instalação completa",
         Pacote{},
         [](auto& S, auto&) {
             // A full first install of the default package into S, with all other choices left at
             // their defaults.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + S};
         },
         app::kSaidaConcluida,
         NoBackupDoSistema,
         {L"Resumo: - Firebird", L"Resumo: - Instalação da SPED ReInf", L"Status: Instalando Firebird.....",
          L"Status: Efetuando Instalação da CT-e.... | Instalando Dependências",
          L"regsvr32.exe\" /s \"", L"Fim: código de saída 0"},
         {},
         [](const std::wstring& S) {
             // One file from each part the default package installs: the program, the database
             // server, a module and the data file.
             EXPECT_TRUE(os::ArquivoExiste(S + L"Sistema.exe"));
             EXPECT_TRUE(os::ArquivoExiste(S + L"Firebird\\firebird.conf"));
             EXPECT_TRUE(os::ArquivoExiste(S + L"ReInf\\OrvReInf.dll"));
             EXPECT_TRUE(os::ArquivoExiste(S + L"DataBases\\dadosadm.fdb"));
         }},
        {"nova estação sem módulos nem Firebird, log escolhido",
         SemModulos(),
         [](auto& S, auto& outra) {
             // A new workstation pointing at a remote database. -Registro sends the log into the
             // other folder, so S gets no Backup folder.
             return std::vector<std::wstring>{L"-Tipo=NovaEstacao", L"-Pasta=" + S, L"-Firebird=Nao",
                                              L"-Banco=servidor/3060:D:\\Dados\\DADOSADM.FDB",
                                              L"-Registro=" + outra + L"nova.log"};
         },
         app::kSaidaConcluida,
         [](auto&, auto&, auto& outra) { return outra + L"nova.log"; },
         {L"Resumo: - Instalação da Versão", L"Status: Instalando Versão.... | Criando ArqCam.ini",
          L"Fim: código de saída 0"},
         {},
         [](const std::wstring& S) {
             // The value of -Banco is written verbatim as the first line of the configuration
             // file.
             EXPECT_EQ(os::LeLinhas(S + L"Arqcam.ini").at(0), L"servidor/3060:D:\\Dados\\DADOSADM.FDB");
             EXPECT_FALSE(os::PastaExiste(S + L"DataBases"));
             EXPECT_FALSE(os::PastaExiste(S + L"Backup"));  // the log went where it was told
         }},
        {"atualização de um módulo, backup em outra pasta",
         Pacote{},
         [](auto& S, auto& outra) {
             // An update of one module with -Backup pointing at the other folder, so the run
             // folder and its log are searched for under that folder.
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + S, L"-Backup=" + outra,
                                              L"-Modulos=nfe"};
         },
         app::kSaidaConcluida,
         [](auto&, auto&, auto& outra) { return RegistroEm(outra); },
         {L"Resumo: - Backup da Versão", L"Resumo: - Atualização da NF-e",
          L"Status: Efetuando Cópia de segurança da NF-e....", L"Fim: código de saída 0"},
         SistemaInstalado,
         [](const std::wstring& S) {
             // The old "antigo" bytes must have been replaced by the package's copy of the module
             // file.
             EXPECT_EQ(LeBytes(S + L"NFe\\OrvNFe.dll"), ConteudoNoPacote(L"NFe\\OrvNFe.dll", 1));
             // Only that module was chosen, so another module's folder must not appear.
             EXPECT_FALSE(os::PastaExiste(S + L"CTe"));
         }},
        {"arquivo em uso: a pergunta recebe \"Cancelar\"",
         Pacote{},
         [](auto& S, auto&) {
             // An empty -Modulos selects no module; the update still touches Sistema.exe, which
             // the loop holds open, so the in-use question comes up and the logged answer is
             // Cancelar.
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + S, L"-Modulos="};
         },
         app::kSaidaPassoFalhou,
         NoBackupDoSistema,
         {L"Pergunta: Os arquivos abaixo estão em uso", L"Resposta: Cancelar", L"Fim: código de saída 6"},
         SistemaInstalado},
        {"pasta que não existe",
         Pacote{},
         [](auto&, auto& outra) {
             // A folder name that was never created inside the other folder.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + outra + L"nao existe"};
         },
         app::kSaidaValidacaoRecusada,
         AoLadoDoPrograma,
         {L"Aviso: Diretório de instalação inválido.", L"Fim: código de saída 5"}},
        {"atualização numa pasta sem o sistema",
         Pacote{},
         [](auto& S, auto&) {
             // No prepara, so S is empty and has no installed system to update.
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + S};
         },
         app::kSaidaValidacaoRecusada,
         AoLadoDoPrograma,
         {L"Aviso: Diretório inválido para a opção \"Atualização\""}},
        {"sem o tipo",
         Pacote{},
         [](auto& S, auto&) { return std::vector<std::wstring>{L"-Pasta=" + S}; },
         app::kSaidaValidacaoRecusada,
         AoLadoDoPrograma,
         {L"Informação: Você deve informar um tipo de instalação"}},
        {"módulo que o pacote não traz",
         SemModulos(),
         [](auto& S, auto&) {
             // The package built by SemModulos lacks this module, so validation refuses the
             // request.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + S, L"-Modulos=CTe"};
         },
         app::kSaidaValidacaoRecusada,
         AoLadoDoPrograma,
         {L"Erro: O pacote não traz o módulo CT-e."}},
        {"Firebird que o pacote não traz",
         SemFirebird(),
         [](auto& S, auto&) {
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + S, L"-Firebird=Sim"};
         },
         app::kSaidaValidacaoRecusada,
         AoLadoDoPrograma,
         {L"Erro: O pacote não traz o Firebird."}},
        {"primeira instalação deixando um módulo de fora",
         Pacote{},
         [](auto& S, auto&) {
             // Restricting modules on a first install is refused, because a first install takes
             // every module in the package.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + S, L"-Modulos=NFe"};
         },
         app::kSaidaValidacaoRecusada,
         AoLadoDoPrograma,
         {L"Erro: Na primeira instalação todos os módulos do pacote são instalados"}},
        {"opção desconhecida",
         Pacote{},
         [](auto&, auto&) { return std::vector<std::wstring>{L"-Cor=azul"}; },
         app::kSaidaArgumentosInvalidos,
         Nenhum,
         {}},
        {"tipo malformado",
         Pacote{},
         [](auto&, auto&) { return std::vector<std::wstring>{L"-Tipo=Quarta"}; },
         app::kSaidaArgumentosInvalidos,
         Nenhum,
         {}},
        {"módulo desconhecido",
         Pacote{},
         [](auto& S, auto&) {
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + S, L"-Modulos=XYZ"};
         },
         app::kSaidaArgumentosInvalidos,
         Nenhum,
         {}},
        {"log numa pasta que não existe",
         Pacote{},
         [](auto& S, auto& outra) {
             // A log path whose parent folders do not exist counts as an argument error, not a
             // validation refusal.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + S,
                                              L"-Registro=" + outra + L"x\\y\\z.log"};
         },
         app::kSaidaArgumentosInvalidos,
         Nenhum,
         {}},
    };
    // What the stand-ins of the setup programs record goes to a file of the test, not to the prefix.
    PastaTeste pedidos;
    // Set on this process, so every installer started by CreateProcessW with a null environment
    // inherits it. It is cleared after the loop.
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", (pedidos / L"pedidos.txt").c_str());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // New folders for each case, so no files, logs or backups carry over from one row to the
        // next.
        PastaTeste instalador, sistema, outra;
        MontaInstalador(instalador.Caminho(), caso.pacote);
        const std::wstring I = instalador.Caminho(), S = sistema.Caminho(), O = outra.Caminho();
        // Holds the open handle only for the case that must find a file in use.
        std::optional<os::HandleKernel> emUso;
        // Runs before the file is opened below: in the in-use case, SistemaInstalado is what
        // creates Sistema.exe.
        if (caso.prepara) caso.prepara(S, O);
        // Chosen by the expected code; in this table only the Cancelar case expects
        // kSaidaPassoFalhou.
        if (caso.codigo == app::kSaidaPassoFalhou)
            // Held open without sharing: the update would replace it (the package's is another file).
            emUso.emplace(
                CreateFileW((S + L"Sistema.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));

        const Execucao execucao = Executa(I, caso.opcoes(S, O));
        // Released right after the run, so the following checks and the folder cleanup can open or
        // delete the file.
        emUso.reset();
        EXPECT_EQ(execucao.codigo, static_cast<DWORD>(caso.codigo)) << os::ParaUtf8(execucao.saida);
        // Reports the first class seen when the silent run showed a window.
        EXPECT_TRUE(execucao.janelas.empty()) << os::ParaUtf8(execucao.janelas.empty() ? L"" : execucao.janelas[0]);

        // Computed only after the run, because RegistroEm scans the run folder the installer
        // created.
        const std::wstring registro = caso.registro(I, S, O);
        if (registro.empty()) {
            EXPECT_FALSE(os::ArquivoExiste(I + L"Instalacao.log"));
            EXPECT_NE(execucao.saida.find(L"Use \"Instalador_Orvana.exe -Silencioso -?\""), std::wstring::npos)
                << os::ParaUtf8(execucao.saida);
            // An argument error must leave the system folder completely empty.
            EXPECT_TRUE(fs::is_empty(S));  // nothing was looked at, nothing was touched
        } else {
            const std::wstring texto = Texto(registro);
            for (const std::wstring& esperado : caso.noRegistro)
                EXPECT_NE(texto.find(esperado), std::wstring::npos) << os::ParaUtf8(esperado) << "\n"
                                                                    << os::ParaUtf8(texto);
            // No case in the table may produce a log containing this phrase.
            EXPECT_EQ(texto.find(L"foi impedida"), std::wstring::npos);
            // Printed as it was written, with the log's place at the end.
            EXPECT_NE(execucao.saida.find(L"Registro da instalação: " + registro), std::wstring::npos)
                << os::ParaUtf8(execucao.saida);
            EXPECT_NE(execucao.saida.find(L"Fim: código de saída"), std::wstring::npos);
        }
        // Any validation refusal must happen before the main package file reaches S.
        if (caso.codigo == app::kSaidaValidacaoRecusada) {
            EXPECT_FALSE(os::ArquivoExiste(S + L"Orv3Main.bpl"));  // refused before anything was installed
        }
        if (caso.verifica) caso.verifica(S);
        // Deleted after every case, whatever its outcome, so a shortcut from one install does not
        // reach the next.
        DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
    }
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", nullptr);
}

// A program of the package that cannot start, fails or hangs ends an unattended run with 6: the log
// says which program and why (and which one the run waited for), and nothing is left running.
TEST(Silencioso, ProgramaDoPacoteQueFalhaEncerraComSeis) {
    // One row: variavel is set only for the duration of this row's run and then removed.
    // noRegistro lists substrings the log must hold.
    struct CasoPrograma {
        const char* nome;
        Pacote pacote;
        const wchar_t* variavel;  // what makes the stand-in fail: NAME=VALUE in the installer's environment
        std::vector<std::wstring> opcoes;
        std::vector<std::wstring> noRegistro;
        bool naoPrograma = false;  // the CT-e dependency installer is not a program at all
    };
    // A package whose database server is a setup program, needed by the row that makes that setup
    // fail.
    Pacote setup;
    setup.firebird = ServidorNoPacote::Setup;
    const CasoPrograma casos[] = {
        {"instalador de dependências que não é um programa",
         Pacote{},
         nullptr,
         {},
         {L"setup_CTe_dependencies.exe\" -> não pôde ser iniciado", L"Erro: O programa não pôde ser iniciado: \"",
          L"setup_CTe_dependencies.exe\" | "},
         true},
        {"setup do Firebird termina com 3",
         setup,
         L"ORVANA_INSTALAVEL_FALHA=Firebird.exe:3",
         {},
         {L"Aguardando: \"", L"Firebird.exe\" /VERYSILENT (limite de 1800 s)",
          L"Firebird.exe\" /VERYSILENT -> código de saída 3", L"Erro: O programa terminou com o código 3: \""}},
        {"install_super.bat termina com 5",
         Pacote{},
         L"ORVANA_INSTALL_SUPER_SAIDA=5",
         {},
         {L"install_super.bat\" FIREBIRD_NORVIK\" -> código de saída 5",
          L"Erro: O programa terminou com o código 5: \""}},
        {"instalador de dependências que espera um clique",
         Pacote{},
         L"ORVANA_INSTALAVEL_FALHA=setup_CTe_dependencies.exe:trava",
         {L"-LimitePrograma=3"},
         {L"setup_CTe_dependencies.exe\" (limite de 3 s)",
          L"Erro: O programa não terminou em 3 s e foi encerrado (uma instalação silenciosa não espera por "
          L"ninguém): \""}},
    };
    PastaTeste pedidos;
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", (pedidos / L"pedidos.txt").c_str());
    for (const CasoPrograma& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTeste instalador, sistema;
        MontaInstalador(instalador.Caminho(), caso.pacote);
        const std::wstring I = instalador.Caminho(), S = sistema.Caminho();
        // Overwrites the dependency installer with text bytes, so Windows cannot start it and the
        // installer must log that it could not be started.
        if (caso.naoPrograma) GravaBytes(I + L"Arquivos\\CTe\\setup_CTe_dependencies.exe", "isto não é um programa");
        std::wstring nome, valor;
        if (caso.variavel) {
            const std::wstring variavel = caso.variavel;
            // Splits at the first '=': for example "A=b:3" gives the name "A" and the value "b:3",
            // so a colon in the value is kept.
            nome = variavel.substr(0, variavel.find(L'='));
            valor = variavel.substr(variavel.find(L'=') + 1);
            SetEnvironmentVariableW(nome.c_str(), valor.c_str());
        }
        // Every row is a first install into S. Row options are appended, for example
        // -LimitePrograma=3, which shortens the wait for the hanging program to 3 s.
        std::vector<std::wstring> opcoes{L"-Tipo=Primeira", L"-Pasta=" + S};
        opcoes.insert(opcoes.end(), caso.opcoes.begin(), caso.opcoes.end());

        const Execucao execucao = Executa(I, opcoes);
        // Removed right after the run, so the next row and the following tests do not inherit the
        // failure. nome stays empty for rows without a variable.
        if (!nome.empty()) SetEnvironmentVariableW(nome.c_str(), nullptr);

        EXPECT_EQ(execucao.codigo, static_cast<DWORD>(app::kSaidaPassoFalhou)) << os::ParaUtf8(execucao.saida);
        EXPECT_TRUE(execucao.janelas.empty());
        // Every row fails after the backup step, so the log is under S\Backup.
        const std::wstring texto = Texto(RegistroEm(S + L"Backup\\"));
        for (const std::wstring& esperado : caso.noRegistro)
            EXPECT_NE(texto.find(esperado), std::wstring::npos) << os::ParaUtf8(esperado) << "\n"
                                                                << os::ParaUtf8(texto);
        EXPECT_NE(texto.find(L"Fim: código de saída 6"), std::wstring::npos);
        // A failed program must not be followed by the success message anywhere in the log.
        EXPECT_EQ(texto.find(L"Processo concluído com sucesso."), std::wstring::npos);
        // After the installer exits, neither child program may still be running, whether it
        // failed, hung or never started.
        for (const wchar_t* programa : {L"setup_CTe_dependencies.exe", L"Firebird.exe"})
            EXPECT_FALSE(ProgramaEmExecucao(programa)) << os::ParaUtf8(programa);
        DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
    }
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", nullptr);
}

// Every file below the folder but the run's backup folder (where the log goes), relative -> bytes.
std::map<std::wstring, std::string> ConteudoForaDoBackup(const std::wstring& pasta) {
    std::map<std::wstring, std::string> conteudo;
    for (const auto& entrada : fs::recursive_directory_iterator(pasta)) {
        const std::wstring relativo = fs::relative(entrada.path(), pasta).wstring();
        if (entrada.is_regular_file() && !relativo.starts_with(L"Backup"))
            conteudo[relativo] = LeBytes(entrada.path().wstring());
    }
    return conteudo;
}

// An installer folder as the release makes it: its manifest lists every file.
void MontaInstaladorComManifesto(const std::wstring& I) {
    // The manifest is written after every package file exists, so it describes the intact package.
    // The tests damage files only afterwards.
    MontaInstalador(I, Pacote{});
    install::GravaManifesto(I, install::ArquivosDoInstalador(I, {L"Instalador_Orvana.exe", L"ProgCenso.exe"}, {}), I + install::kManifestoDoPacote);
}

// A package that does not match its manifest is refused before anything changes (code 5), each file
// named in the log; the installed system stays byte for byte. The same package whole installs.
TEST(Silencioso, PacoteQueNaoConfereComOManifestoEhRecusado) {
    // One kind of damage: aplica receives the package's Arquivos folder, and noRegistro is the log
    // line naming the damaged file and the reason.
    struct Dano {
        const char* nome;
        std::function<void(const std::wstring& A)> aplica;
        std::wstring noRegistro;
    };
    const Dano danos[] = {
        {"um byte trocado",
         [](const std::wstring& A) {
             std::string bytes = LeBytes(A + L"Versao_Sistema\\Orv3Main.bpl");
             // Flips the lowest bit of the middle byte, for example byte 5 of a 10-byte file. The
             // size stays the same, so only the content comparison can catch it.
             bytes[bytes.size() / 2] ^= 1;
             GravaBytes(A + L"Versao_Sistema\\Orv3Main.bpl", bytes);
         },
         L"Status: Pacote danificado: Arquivos\\Versao_Sistema\\Orv3Main.bpl: conteúdo diferente do manifesto"},
        {"um arquivo a menos", [](const std::wstring& A) { DeleteFileW((A + L"NFe\\OrvNFe.dll").c_str()); },
         L"Status: Pacote danificado: Arquivos\\NFe\\OrvNFe.dll: falta no pacote"},
        {"um byte a mais",
         [](const std::wstring& A) {
             // One extra byte makes the file larger than the manifest records.
             GravaBytes(A + L"Versao_Componentes\\OrvComponentes.bpl",
                        LeBytes(A + L"Versao_Componentes\\OrvComponentes.bpl") + "!");
         },
         L"Status: Pacote danificado: Arquivos\\Versao_Componentes\\OrvComponentes.bpl: maior do que no manifesto"},
    };
    PastaTeste pedidos;
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", (pedidos / L"pedidos.txt").c_str());
    for (const Dano& dano : danos) {
        SCOPED_TRACE(dano.nome);
        PastaTeste instalador, sistema;
        const std::wstring I = instalador.Caminho(), S = sistema.Caminho();
        MontaInstaladorComManifesto(I);
        // The other-folder argument is unused by SistemaInstalado, so an empty string is passed.
        SistemaInstalado(S, L"");
        // Taken before the damage and before the run, excluding the Backup folder, where the
        // refused run still writes its log.
        const auto antes = ConteudoForaDoBackup(S);
        dano.aplica(I + L"Arquivos\\");

        const Execucao execucao = Executa(I, {L"-Tipo=Atualizacao", L"-Pasta=" + S, L"-Modulos=NFe"});
        EXPECT_EQ(execucao.codigo, static_cast<DWORD>(app::kSaidaValidacaoRecusada)) << os::ParaUtf8(execucao.saida);
        const std::wstring texto = Texto(RegistroEm(S + L"Backup\\"));
        for (const std::wstring& esperado :
             {dano.noRegistro, std::wstring(L"O pacote de instalação não confere com o seu manifesto"),
              std::wstring(L"Erro: O pacote foi recusado: nada foi instalado.")})
            EXPECT_NE(texto.find(esperado), std::wstring::npos) << os::ParaUtf8(esperado) << "\n" << os::ParaUtf8(texto);
        // The first and last occurrence coincide, so exactly one file is reported; the loop above
        // already showed at least one occurrence exists.
        EXPECT_EQ(texto.find(L"Pacote danificado:"), texto.rfind(L"Pacote danificado:")) << "only the damaged file";
        EXPECT_EQ(ConteudoForaDoBackup(S), antes);
        // The refusal happened before any package file was copied into the system folder.
        EXPECT_FALSE(os::ArquivoExiste(S + L"Orv3Main.bpl"));
    }

    // Whole, it installs.
    PastaTeste instalador, sistema;
    // The same construction without damage must pass the manifest check and install.
    MontaInstaladorComManifesto(instalador.Caminho());
    const Execucao execucao = Executa(instalador.Caminho(), {L"-Tipo=Primeira", L"-Pasta=" + sistema.Caminho()});
    EXPECT_EQ(execucao.codigo, static_cast<DWORD>(app::kSaidaConcluida)) << os::ParaUtf8(execucao.saida);
    // The installed main file is byte-identical to the package's copy.
    EXPECT_EQ(LeBytes(sistema / L"Orv3Main.bpl"), LeBytes(instalador / L"Arquivos\\Versao_Sistema\\Orv3Main.bpl"));
    DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", nullptr);
}

TEST(Silencioso, AjudaMostraAsOpcoes) {
    PastaTeste instalador;
    MontaInstalador(instalador.Caminho(), Pacote{});
    // The help switch after -Silencioso prints the options and ends with code 0, without a window.
    const Execucao execucao = Executa(instalador.Caminho(), {L"-?"});
    EXPECT_EQ(execucao.codigo, 0u);
    EXPECT_NE(execucao.saida.find(L"-Tipo=Primeira|Atualizacao|NovaEstacao"), std::wstring::npos)
        << os::ParaUtf8(execucao.saida);
    EXPECT_TRUE(execucao.janelas.empty());
}

// An update that a module's dependency installer ended with an error (code 6), or that was killed
// while it waited for that installer (a stand-in that ends the installer): "-Restaurar" puts the
// system folder back as before the update, byte for byte and time for time, and a second one is
// refused, as the run was restored.
TEST(Silencioso, RestaurarDesfazAtualizacaoQueFalhouOuFoiEncerrada) {
    struct Caso {
        const char* nome;
        std::wstring falha;  // ORVANA_INSTALAVEL_FALHA
        DWORD codigo;        // the update's exit code
    };
    const Caso casos[] = {
        {"instalador de dependências falhou", L"setup_NFe_dependencies.exe:3", app::kSaidaPassoFalhou},
        {"instalador encerrado no meio", L"setup_NFe_dependencies.exe:mata", 99},
    };
    PastaTeste pedidos;
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", (pedidos / L"pedidos.txt").c_str());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTeste instalador, sistema;
        const std::wstring I = instalador.Caminho(), S = sistema.Caminho();
        Pacote pacote;
        pacote.firebird = ServidorNoPacote::Nenhum;
        MontaInstalador(I, pacote);
        // ASSERT ends the whole test here, since restoring an update is meaningless without a
        // first install.
        const Execucao primeira = Executa(I, {L"-Tipo=Primeira", L"-Pasta=" + S});
        ASSERT_EQ(primeira.codigo, static_cast<DWORD>(app::kSaidaConcluida)) << os::ParaUtf8(primeira.saida);
        // The state that the restore must bring back, excluding the backup folders.
        const Retrato antes = RetratoDaPasta(S, {L"Backup"});
        // The package is rebuilt in place as another edition and gains OrvNovo.bpl, a file the
        // restore must remove again.
        pacote.edicao = 2;
        MontaPacote(I + L"Arquivos\\", pacote);
        GravaComPastas(I + L"Arquivos\\Versao_Sistema\\OrvNovo.bpl", "novo");

        SetEnvironmentVariableW(L"ORVANA_INSTALAVEL_FALHA", caso.falha.c_str());
        const Execucao atualizacao = Executa(I, {L"-Tipo=Atualizacao", L"-Pasta=" + S, L"-Modulos=NFe"});
        SetEnvironmentVariableW(L"ORVANA_INSTALAVEL_FALHA", nullptr);
        EXPECT_EQ(atualizacao.codigo, caso.codigo) << os::ParaUtf8(atualizacao.saida);
        // The update must have changed the folder; otherwise the later comparison would pass
        // without any restore having happened.
        ASSERT_FALSE(DiferencasDeRetrato(antes, RetratoDaPasta(S, {L"Backup"})).empty());

        // No run folder is named, so the installer picks the run to undo from S itself.
        const Execucao restauracao = Executa(I, {L"-Restaurar", L"-Pasta=" + S});
        EXPECT_EQ(restauracao.codigo, 0u) << os::ParaUtf8(restauracao.saida);
        EXPECT_NE(restauracao.saida.find(L"Restauração: removido " + S + L"OrvNovo.bpl"), std::wstring::npos)
            << os::ParaUtf8(restauracao.saida);
        EXPECT_NE(restauracao.saida.find(L"Restauração: concluída"), std::wstring::npos);
        // Same files, bytes and times as before the update, Backup excluded.
        EXPECT_EQ(DiferencasDeRetrato(antes, RetratoDaPasta(S, {L"Backup"})), std::vector<std::string>{});
        EXPECT_TRUE(restauracao.janelas.empty());

        // The run is already marked as restored, so a repeat is refused with its own code.
        const Execucao outra = Executa(I, {L"-Restaurar", L"-Pasta=" + S});
        EXPECT_EQ(outra.codigo, static_cast<DWORD>(app::kSaidaRestauracaoRecusada)) << os::ParaUtf8(outra.saida);
        EXPECT_NE(outra.saida.find(L"já foi restaurada"), std::wstring::npos) << os::ParaUtf8(outra.saida);
        DeleteFileW(AtalhoNaAreaDeTrabalho().c_str());
    }
    SetEnvironmentVariableW(L"ORVANA_REGISTRO_INSTALACAO", nullptr);
}

// A run folder without a journal is refused (code 8) with the reason, and nothing is touched: not
// the system folder, not the run folder (the restore's log goes beside the program).
TEST(Silencioso, RestaurarPastaSemDiarioEhRecusado) {
    PastaTeste instalador, sistema;
    const std::wstring I = instalador.Caminho(), S = sistema.Caminho();
    MontaInstalador(I, Pacote{});
    GravaComPastas(S + L"Sistema.exe", "instalado");
    // A run folder that has a saved file and a log but no journal.
    const std::wstring execucao = S + L"Backup\\2024_03_10_12_00\\";
    GravaComPastas(execucao + L"Sistema.exe", "anterior");
    GravaComPastas(execucao + L"Instalacao.log", "registro\r\n");
    // The snapshot includes Backup, since neither the run folder nor anything else may change.
    const Retrato antes = RetratoDaPasta(S);

    // -Restaurar with a value names the run folder explicitly.
    const Execucao execucaoRecusada = Executa(I, {L"-Restaurar=" + execucao, L"-Pasta=" + S});
    EXPECT_EQ(execucaoRecusada.codigo, static_cast<DWORD>(app::kSaidaRestauracaoRecusada))
        << os::ParaUtf8(execucaoRecusada.saida);
    EXPECT_NE(execucaoRecusada.saida.find(L"não tem o diário da instalação"), std::wstring::npos)
        << os::ParaUtf8(execucaoRecusada.saida);
    EXPECT_EQ(DiferencasDeRetrato(antes, RetratoDaPasta(S)), std::vector<std::string>{});
    // The refused restore writes its log next to the program, not into the run folder.
    EXPECT_TRUE(os::ArquivoExiste(I + L"Instalacao.log"));
}

}  // namespace
