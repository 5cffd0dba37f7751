// The archiver and its extractor as separate programs, as the release and a customer run them:
// round trip of a package-sized tree, the refusals of a hostile or damaged archive, the window or
// its absence, and the Setup program.
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "empacotador/ArquivosWindows.h"
#include "empacotador/Extracao.h"
#include "empacotador/Zip.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"
#include "tests/empacotador/OrigemMemoria.h"
#include "tests/empacotador/ZipCru.h"

using namespace empacotador;

namespace {

const std::wstring kBin = os::PastaDoPrograma();

DWORD Executa(const std::wstring& linha, const std::wstring& pasta, DWORD limite = 600000) {
    auto processo = os::Processo::Inicia(linha, SW_HIDE, pasta);
    if (!processo) return 0xFFFFFFFF;
    if (!processo->Espera(limite)) {
        processo->Termina(99);
        return 0xFFFFFFFE;
    }
    return processo->CodigoSaida();
}

struct Resultado {
    DWORD codigo;
    std::wstring mensagem;  // what it wrote to standard error
};

// Runs with standard error into a file, as a program that reads it would start us: then the
// extractor shows no box, even with Silent=1.
Resultado ExecutaLendoErro(const std::wstring& linha, const std::wstring& pasta, const std::wstring& arquivoErro) {
    SECURITY_ATTRIBUTES herdavel{sizeof(herdavel), nullptr, TRUE};
    os::HandleKernel erro(CreateFileW(arquivoErro.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &herdavel, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!erro) return {0xFFFFFFFF, L"(sem arquivo de erro)"};
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    inicio.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    inicio.wShowWindow = SW_HIDE;
    inicio.hStdError = erro.get();
    PROCESS_INFORMATION info{};
    std::wstring comando = linha;
    if (!CreateProcessW(nullptr, comando.data(), nullptr, nullptr, TRUE, 0, nullptr, pasta.c_str(), &inicio, &info))
        return {0xFFFFFFFF, L"(não iniciou)"};
    os::HandleKernel processo(info.hProcess), fio(info.hThread);
    DWORD codigo = 0xFFFFFFFE;
    if (WaitForSingleObject(processo.get(), 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(processo.get(), &codigo);
    else
        TerminateProcess(processo.get(), 99);
    erro.reset();
    return {codigo, os::DeUtf8(LeBytes(arquivoErro)).value_or(L"(não é UTF-8)")};
}

// Every file and folder below `pasta`, by relative name: the bytes of files, "<pasta>" for folders.
std::map<std::wstring, std::string> Arvore(const std::wstring& pasta, const std::wstring& prefixo = L"") {
    std::map<std::wstring, std::string> itens;
    WIN32_FIND_DATAW achado{};
    os::HandleBusca busca(FindFirstFileW((pasta + L"\\*").c_str(), &achado));
    if (!busca) return itens;
    do {
        std::wstring nome = achado.cFileName;
        if (nome == L"." || nome == L"..") continue;
        std::wstring relativo = prefixo + nome;
        if (achado.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            itens[relativo] = "<pasta>";
            itens.merge(Arvore(pasta + L"\\" + nome, relativo + L"\\"));
        } else {
            itens[relativo] = LeBytes(pasta + L"\\" + nome);
        }
    } while (FindNextFileW(busca.get(), &achado));
    return itens;
}

void Script(const std::wstring& arquivo, const std::vector<std::wstring>& linhas) { os::GravaLinhas(arquivo, linhas); }

// The release's command line for the installers, with the archiver under our name.
std::wstring ComandoRelease(const std::wstring& exclusoes, const std::wstring& nome, const std::wstring& origens) {
    return L"\"" + kBin + L"Empacotador.exe\" a -ep1 -sfx -ol -sfx -ibck -o+ " + exclusoes +
           L" -s -r -z\"Config.txt\" -iimg\"norvik.bmp\" -iicon\"Icone.ico\" " + nome + L" " + origens;
}

std::string Recurso(const std::wstring& programa, LPCWSTR tipo, LPCWSTR nome) {
    os::HandleBiblioteca modulo(LoadLibraryExW(programa.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    HRSRC recurso = modulo ? FindResourceW(modulo.get(), nome, tipo) : nullptr;
    if (!recurso) return {};
    auto bytes = static_cast<const char*>(LockResource(LoadResource(modulo.get(), recurso)));
    return std::string(bytes, SizeofResource(modulo.get(), recurso));
}

// The extractor followed by a zip made byte by byte.
void AutoextraivelCru(const std::wstring& destino, const std::string& zip) {
    GravaBytes(destino, LeBytes(kBin + L"Extrator.exe") + zip);
}

// Writes a self-extracting program by hand, for archives the archiver would never make.
void Autoextraivel(const std::wstring& destino, const std::vector<std::pair<std::wstring, std::string>>& arquivos,
                   const std::string& script) {
    std::string extrator = LeBytes(kBin + L"Extrator.exe");
    os::HandleKernel arquivo = CriaParaGravar(destino);
    SaidaArquivo saida(arquivo.get(), destino);
    saida.Grava(extrator.data(), extrator.size());
    GravadorZip zip(saida, extrator.size());
    for (const auto& [nome, bytes] : arquivos) zip.AdicionaArquivo(nome, Hora{}, 0x20, std::make_unique<OrigemMemoria>(bytes));
    zip.Finaliza(script);
    saida.Descarrega();
}

struct JanelaVista {
    HWND hwnd = nullptr;
    std::wstring classe, titulo;
};

struct Busca {
    DWORD pid;
    std::vector<JanelaVista> janelas;
};

BOOL CALLBACK JuntaJanela(HWND hwnd, LPARAM dados) {
    auto busca = reinterpret_cast<Busca*>(dados);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == busca->pid && IsWindowVisible(hwnd)) {
        wchar_t classe[64] = {}, titulo[256] = {};
        GetClassNameW(hwnd, classe, 64);
        GetWindowTextW(hwnd, titulo, 256);
        busca->janelas.push_back({hwnd, classe, titulo});
    }
    return TRUE;
}

std::vector<JanelaVista> JanelasVisiveis(DWORD pid) {
    Busca busca{pid, {}};
    EnumWindows(JuntaJanela, reinterpret_cast<LPARAM>(&busca));
    return busca.janelas;
}

// Waits for a visible window of the process with that class; null after 30 s.
HWND EsperaJanela(DWORD pid, const std::wstring& classe) {
    for (int i = 0; i < 3000; ++i) {
        for (const auto& janela : JanelasVisiveis(pid))
            if (janela.classe == classe) return janela.hwnd;
        Sleep(10);
    }
    return nullptr;
}

std::wstring TextoDe(HWND janela, int id) {
    wchar_t texto[1024] = {};
    GetDlgItemTextW(janela, id, texto, 1024);
    return texto;
}

class Empacotador : public ::testing::Test {
protected:
    PastaTeste pasta;
    std::wstring Sfx() const { return pasta / L"SFX\\"; }
    void SetUp() override {
        ASSERT_TRUE(os::CriaPasta(pasta / L"SFX"));
        CriaImagensDoAutoextraivel(Sfx());
    }
};

}  // namespace

TEST_F(Empacotador, IdaEVoltaDeUmPacoteDoTamanhoDeUmInstalador) {
    // The package: nested and empty folders, accented names, a 150-MB file, 3,000 small ones, and
    // customer folders at two depths that the exclusions leave out.
    std::wstring r = pasta / L"Release\\";
    for (const wchar_t* p :
         {L"", L"Arquivos", L"Arquivos\\Vazia", L"Arquivos\\Ação", L"Arquivos\\Bpl", L"Arquivos\\Cliente_B",
          L"Arquivos\\Bpl\\Cliente_B", L"Arquivos\\Bpl\\Cliente_BB", L"Arquivos\\Miúdos"})
        ASSERT_TRUE(os::CriaPasta(r + p));
    GravaBytes(r + L"Arquivos\\Versão.txt", "3.1.0.42\r\n");
    GravaBytes(r + L"Arquivos\\Ação\\Ç ã é.txt", "acentos");
    GravaBytes(r + L"Arquivos\\Cliente_B\\fora.txt", "não vai");
    GravaBytes(r + L"Arquivos\\Bpl\\Cliente_B\\fora.bpl", "não vai");
    GravaBytes(r + L"Arquivos\\Bpl\\Cliente_BB\\fica.bpl", "vai");
    GravaBytes(r + L"GDS32.DLL", std::string(70000, '\x90'));
    {
        // 150 MB that compress somewhat, like programs: runs of text between pseudo-random bytes.
        std::string grande(150u << 20, '\0');
        uint32_t x = 2463534242u;
        for (size_t i = 0; i < grande.size(); i += 4) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            uint32_t v = (i / 4096) % 3 ? x : 0x6F767241u;
            std::memcpy(&grande[i], &v, 4);
        }
        GravaBytes(r + L"Arquivos\\Bpl\\grande.dat", grande);
    }
    for (int i = 0; i < 3000; ++i) {
        std::wstring sub = r + L"Arquivos\\Miúdos\\" + std::to_wstring(i % 30);
        if (i < 30) {
            ASSERT_TRUE(os::CriaPasta(sub));
        }
        GravaBytes(sub + L"\\arq" + std::to_wstring(i) + L".txt", "arquivo " + std::to_string(i * 7919));
    }
    DefineHoraGravacao(r + L"Arquivos\\Versão.txt", 2021, 3, 4, 5, 6);
    Script(Sfx() + L"Config.txt",
           {L";O comentário abaixo contém comando de sequência SFX", L"", L"Path=.\\Instalação Orvana", L"Silent=1",
            L"Overwrite=1", L"Title=Instalação Orvana3", L"Text", L"{", L"Instalação Orvana3", L"}"});

    ASSERT_EQ(Executa(ComandoRelease(L"-x*\\Cliente_B", L"Instaladores\\Orvana.exe",
                                     L"\"" + r + L"Arquivos\" \"" + r + L"GDS32.DLL\""),
                      Sfx()),
              0u);
    std::wstring instalador = Sfx() + L"Instaladores\\Orvana.exe";
    ASSERT_TRUE(os::ArquivoExiste(instalador));
    // The icon and the picture are the extractor's own resources.
    std::string ico = LeBytes(Sfx() + L"Icone.ico");
    EXPECT_EQ(Recurso(instalador, MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(1)), ico.substr(22));
    EXPECT_EQ(Recurso(instalador, MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(1)).size(), 6u + 14u);
    EXPECT_EQ(Recurso(instalador, MAKEINTRESOURCEW(2), L"IMAGEM"), LeBytes(Sfx() + L"norvik.bmp").substr(14));

    // Run from another folder: Path= is below the program's own folder, not the current one.
    std::wstring cliente = pasta / L"Cliente\\";
    ASSERT_TRUE(os::CriaPasta(cliente));
    ASSERT_TRUE(MoveFileW(instalador.c_str(), (cliente + L"Orvana.exe").c_str()));
    ASSERT_EQ(Executa(L"\"" + cliente + L"Orvana.exe\"", pasta.Caminho()), 0u);

    auto esperado = Arvore(r.substr(0, r.size() - 1));
    for (auto i = esperado.begin(); i != esperado.end();)
        i = i->first.find(L"Cliente_B\\") != std::wstring::npos || i->first.ends_with(L"\\Cliente_B")
                ? esperado.erase(i)
                : std::next(i);
    auto extraido = Arvore(cliente + L"Instalação Orvana");
    EXPECT_EQ(extraido.size(), esperado.size());
    EXPECT_EQ(extraido.count(L"Arquivos\\Bpl\\Cliente_BB\\fica.bpl"), 1u);
    EXPECT_EQ(extraido.count(L"Arquivos\\Vazia"), 1u);
    EXPECT_TRUE(extraido == esperado) << "the extracted tree differs from the package";
    auto hora = os::UltimaGravacao(cliente + L"Instalação Orvana\\Arquivos\\Versão.txt");
    auto original = os::UltimaGravacao(r + L"Arquivos\\Versão.txt");
    ASSERT_TRUE(hora && original);
    EXPECT_EQ(CompareFileTime(&*hora, &*original), 0);
}

TEST_F(Empacotador, ArquivoHostilOuDanificadoNaoMudaNada) {
    using namespace zipcru;
    std::string grande(3 << 20, '\0');
    for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>((i * i) >> 7);
    const std::string silencioso = "Path=.\\Destino\r\nSilent=1\r\nOverwrite=1\r\n";
    // Archives no archiver of ours makes, byte by byte.
    std::string a = Local("a.txt", "novo"), b = Local("b.dll", "BBBB");
    std::string trocado = a + b;
    trocado += Fim(2, Central("a.txt", "novo", 0) + Central("b.txt", "BBBB", static_cast<uint32_t>(a.size())),
                   static_cast<uint32_t>(trocado.size()), silencioso);
    std::string dentro = Local("a.txt", Local("evil.dll", "MZ"));
    std::string sobreposto =
        dentro + Fim(2, Central("a.txt", Local("evil.dll", "MZ"), 0) + Central("evil.dll", "MZ", 30 + 5),
                     static_cast<uint32_t>(dentro.size()), silencioso);
    // 2,000 entries of 4 GB each in a few hundred kilobytes.
    std::string enormes, central;
    for (uint32_t i = 0; i < 2000; ++i) {
        std::string nome = "e" + std::to_string(i) + ".bin";
        central += Central(nome, "x", static_cast<uint32_t>(enormes.size()), 0xFFFFFFFFu);
        enormes += Local(nome, "x");
    }
    enormes += Fim(2000, central, static_cast<uint32_t>(enormes.size()), silencioso);

    struct Caso {
        const wchar_t* nome;
        std::vector<std::pair<std::wstring, std::string>> arquivos;  // or `cru` when not empty
        std::string cru;
        enum { Nada, Corrompe, Trunca } dano;
        DWORD codigo;
        const wchar_t* mensagem;
    };
    const DWORD kD = kDanificado, kG = kFalhaGravacao;
    std::vector<Caso> casos{
        {L"sobe", {{L"a.txt", "novo"}, {L"..\\..\\fora.txt", "fora"}}, "", Caso::Nada, kD, L"nome não permitido"},
        {L"sobe-barra", {{L"a.txt", "novo"}, {L"a/../../fora.txt", "fora"}}, "", Caso::Nada, kD, L"nome não permitido"},
        {L"disco", {{L"a.txt", "novo"}, {L"C:/fora.txt", "fora"}}, "", Caso::Nada, kD, L"nome não permitido"},
        {L"absoluto", {{L"a.txt", "novo"}, {L"/fora.txt", "fora"}}, "", Caso::Nada, kD, L"nome não permitido"},
        {L"ponto-final", {{L"a.txt", "novo"}, {L".. /fora.txt", "fora"}}, "", Caso::Nada, kD, L"nome não permitido"},
        {L"dispositivo", {{L"a.txt", "novo"}, {L"COM\u00B9.txt", "x"}}, "", Caso::Nada, kD, L"nome não permitido"},
        {L"repetido", {{L"a.txt", "novo"}, {L"a.txt", "outro"}}, "", Caso::Nada, kD, L"nome repetido"},
        {L"caixa", {{L"a.txt", "novo"}, {L"A.TXT", "outro"}}, "", Caso::Nada, kD, L"nome repetido"},
        {L"arquivo-e-pasta",
         {{L"a.txt", "novo"}, {L"a.txt/b.txt", "x"}},
         "",
         Caso::Nada,
         kD,
         L"arquivo e também pasta"},
        {L"nome-local", {}, trocado, Caso::Nada, kD, L"nome diferente no registro local"},
        {L"sobrepostos", {}, sobreposto, Caso::Nada, kD, L"sobrepostas"},
        {L"enormes", {}, enormes, Caso::Nada, kG, L"Espaço insuficiente"},
        {L"crc",
         {{L"a.txt", "novo"}, {L"grande.bin", grande}, {L"depois.txt", "x"}},
         "",
         Caso::Corrompe,
         kD,
         L"grande.bin"},
        {L"truncado", {{L"a.txt", "novo"}, {L"grande.bin", grande}}, "", Caso::Trunca, kD, L"fim do pacote"},
        // The target holds a folder where the package has a file: found before anything is written.
        {L"pasta-no-caminho", {{L"a.txt", "novo"}, {L"z.txt", "z"}}, "", Caso::Nada, kG, L"Há uma pasta com o nome"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.nome));
        std::wstring sub = pasta / caso.nome;
        ASSERT_TRUE(os::CriaPasta(sub));
        // What the target held before, a file to be replaced and the folder in the way included.
        GravaComPastas(sub + L"\\Destino\\a.txt", "antigo");
        GravaComPastas(sub + L"\\Destino\\z.txt\\dentro.txt", "pasta");
        std::wstring programa = sub + L"\\inst.exe";
        if (caso.cru.empty())
            Autoextraivel(programa, caso.arquivos, silencioso);
        else
            AutoextraivelCru(programa, caso.cru);
        if (caso.dano != Caso::Nada) {
            std::string bytes = LeBytes(programa);
            if (caso.dano == Caso::Corrompe)
                bytes[bytes.find("grande.bin") + 10 + 1000] ^= 0x20;  // the local header's name, then the data
            else
                bytes.resize(bytes.size() - 1000);
            GravaBytes(programa, bytes);
        }
        auto antes = Arvore(sub);
        Resultado r = ExecutaLendoErro(L"\"" + programa + L"\"", sub, pasta / L"erro.txt");
        EXPECT_EQ(r.codigo, caso.codigo);
        EXPECT_NE(r.mensagem.find(caso.mensagem), std::wstring::npos) << os::ParaUtf8(r.mensagem);
        EXPECT_NE(r.mensagem.find(L"Nada foi instalado"), std::wstring::npos) << os::ParaUtf8(r.mensagem);
        EXPECT_TRUE(Arvore(sub) == antes) << "the target changed";
        EXPECT_FALSE(os::ArquivoExiste(pasta / L"fora.txt"));
    }
}

TEST_F(Empacotador, SubstituiComOsAntigosAfastadosENuncaPorUmNomePlantado) {
    std::wstring destino = pasta / L"Destino\\";
    GravaComPastas(destino + L"a.txt", "antigo a");
    GravaComPastas(destino + L"b.txt", "antigo b");
    GravaComPastas(destino + L"outro.txt", "de antes");
    // A file at the name the temporary files had before, which must not be written through.
    GravaComPastas(destino + L"a.txt.~orv", "plantado");
    std::wstring programa = pasta / L"inst.exe";
    Autoextraivel(programa, {{L"a.txt", "novo a"}, {L"b.txt", "novo b"}},
                  "Path=.\\Destino\r\nSilent=1\r\nOverwrite=1\r\n");
    {
        // b.txt held open without sharing: it cannot be moved aside, so a.txt, put in place before
        // it, goes back to its old contents.
        os::HandleKernel preso(CreateFileW((destino + L"b.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(preso);
        auto antes = Arvore(pasta / L"Destino");
        Resultado r = ExecutaLendoErro(L"\"" + programa + L"\"", pasta.Caminho(), pasta / L"erro.txt");
        EXPECT_EQ(r.codigo, static_cast<DWORD>(kFalhaGravacao));
        EXPECT_NE(r.mensagem.find(L"Nada foi instalado"), std::wstring::npos) << os::ParaUtf8(r.mensagem);
        EXPECT_TRUE(Arvore(pasta / L"Destino") == antes) << "the target changed";
    }
    Resultado r = ExecutaLendoErro(L"\"" + programa + L"\"", pasta.Caminho(), pasta / L"erro.txt");
    EXPECT_EQ(r.codigo, 0u) << os::ParaUtf8(r.mensagem);
    std::map<std::wstring, std::string> esperado{
        {L"a.txt", "novo a"}, {L"b.txt", "novo b"}, {L"outro.txt", "de antes"}, {L"a.txt.~orv", "plantado"}};
    EXPECT_TRUE(Arvore(pasta / L"Destino") == esperado) << "old files left aside, or the planted one written";
}

TEST_F(Empacotador, SilenciosoMostraOErroNumaCaixaQuandoNinguemLeASaidaDeErro) {
    std::string grande(1 << 20, '\0');
    for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>((i * i) >> 7);
    std::wstring programa = pasta / L"inst.exe";
    Autoextraivel(programa, {{L"grande.bin", grande}}, "Path=.\\Destino\r\nSilent=1\r\n");
    std::string bytes = LeBytes(programa);
    bytes[bytes.find("grande.bin") + 10 + 1000] ^= 0x20;
    GravaBytes(programa, bytes);
    auto processo = os::Processo::Inicia(L"\"" + programa + L"\"", SW_SHOWNORMAL, pasta.Caminho());
    ASSERT_TRUE(processo);
    HWND caixa = EsperaJanela(processo->Pid(), L"#32770");
    ASSERT_NE(caixa, nullptr);
    std::wstring mensagem = TextoDe(caixa, 0xFFFF);
    EXPECT_NE(mensagem.find(L"danificado ou incompleto"), std::wstring::npos) << os::ParaUtf8(mensagem);
    EXPECT_NE(mensagem.find(L"Nada foi instalado"), std::wstring::npos) << os::ParaUtf8(mensagem);
    PostMessageW(caixa, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(processo->Espera(30000));
    EXPECT_EQ(processo->CodigoSaida(), static_cast<DWORD>(kDanificado));
    EXPECT_FALSE(os::PastaExiste(pasta / L"Destino"));

    // The window's mode shows it too: a truncated installer, whose script cannot even be read.
    Autoextraivel(programa, {{L"a.txt", "a"}, {L"grande.bin", grande}}, "Path=.\\Destino\r\nSilent=1\r\n");
    bytes = LeBytes(programa);
    GravaBytes(programa, bytes.substr(0, bytes.size() - 1000));
    processo = os::Processo::Inicia(L"\"" + programa + L"\"", SW_SHOWNORMAL, pasta.Caminho());
    ASSERT_TRUE(processo);
    caixa = EsperaJanela(processo->Pid(), L"#32770");
    ASSERT_NE(caixa, nullptr);
    mensagem = TextoDe(caixa, 0xFFFF);
    EXPECT_NE(mensagem.find(L"danificado ou incompleto"), std::wstring::npos) << os::ParaUtf8(mensagem);
    PostMessageW(caixa, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(processo->Espera(30000));
    EXPECT_EQ(processo->CodigoSaida(), static_cast<DWORD>(kDanificado));
}

// The rights the DACL allows to a well-known SID (inherit-only entries left out).
ACCESS_MASK Permitido(PACL dacl, WELL_KNOWN_SID_TYPE tipo) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD tamanho = sizeof(sid);
    if (!CreateWellKnownSid(tipo, nullptr, sid, &tamanho)) return 0xFFFFFFFF;
    ACCESS_MASK direitos = 0;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACE_HEADER* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->AceType != ACCESS_ALLOWED_ACE_TYPE ||
            (ace->AceFlags & INHERIT_ONLY_ACE))
            continue;
        auto permitido = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace);
        if (EqualSid(&permitido->SidStart, sid)) direitos |= permitido->Mask;
    }
    return direitos;
}

// Checks that only Administrators and SYSTEM may change the file or folder, and Users may read it.
void SoAdministradoresEscrevem(const std::wstring& caminho, bool protegida) {
    SCOPED_TRACE(os::ParaUtf8(caminho));
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descritor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(caminho.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                    nullptr, &descritor),
              static_cast<DWORD>(ERROR_SUCCESS));
    std::unique_ptr<void, decltype(&LocalFree)> libera(descritor, &LocalFree);
    ASSERT_NE(dacl, nullptr);
    SECURITY_DESCRIPTOR_CONTROL controle = 0;
    DWORD revisao = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descritor, &controle, &revisao));
    if (protegida) {
        EXPECT_TRUE(controle & SE_DACL_PROTECTED) << "inherits from the parent";
    }
    const ACCESS_MASK escrita = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    for (auto quem : {WinBuiltinUsersSid, WinWorldSid, WinAuthenticatedUserSid, WinInteractiveSid, WinCreatorOwnerSid})
        EXPECT_EQ(Permitido(dacl, quem) & escrita, 0u) << "SID type " << quem;
    EXPECT_EQ(Permitido(dacl, WinBuiltinUsersSid) & (FILE_GENERIC_READ | FILE_GENERIC_EXECUTE),
              static_cast<ACCESS_MASK>(FILE_GENERIC_READ | FILE_GENERIC_EXECUTE));
    EXPECT_EQ(Permitido(dacl, WinBuiltinAdministratorsSid) & FILE_ALL_ACCESS,
              static_cast<ACCESS_MASK>(FILE_ALL_ACCESS));
    EXPECT_EQ(Permitido(dacl, WinLocalSystemSid) & FILE_ALL_ACCESS, static_cast<ACCESS_MASK>(FILE_ALL_ACCESS));
}

// Whether a security descriptor given to CreateDirectoryW is kept (Wine keeps it only where the
// Linux file system takes extended attributes).
bool GuardaDescritores(const std::wstring& sonda) {
    PSECURITY_DESCRIPTOR dado = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;SY)", SDDL_REVISION_1, &dado, nullptr))
        return false;
    SECURITY_ATTRIBUTES atributos{sizeof(atributos), dado, FALSE};
    BOOL criada = CreateDirectoryW(sonda.c_str(), &atributos);
    LocalFree(dado);
    PSECURITY_DESCRIPTOR lido = nullptr;
    PACL dacl = nullptr;
    if (!criada || GetNamedSecurityInfoW(sonda.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                         &dacl, nullptr, &lido) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL controle = 0;
    DWORD revisao = 0;
    bool guardou = GetSecurityDescriptorControl(lido, &controle, &revisao) && (controle & SE_DACL_PROTECTED) && dacl &&
                   dacl->AceCount == 1;
    LocalFree(lido);
    RemoveDirectoryW(sonda.c_str());
    return guardou;
}

TEST_F(Empacotador, SilenciosoSemJanelaEComSetupNumaPastaNovaProtegida) {
    std::wstring r = pasta / L"Pacote";
    ASSERT_TRUE(os::CriaPasta(r));
    ASSERT_TRUE(
        CopyFileW((kBin + L"substituto_processo.exe").c_str(), (r + L"\\Instalador_Orvana.exe").c_str(), FALSE));
    GravaBytes(r + L"\\dados.txt", "dados");
    Script(Sfx() + L"Config.txt", {L"Path=Extraido", L"Silent=1", L"Setup=Instalador_Orvana.exe"});
    ASSERT_EQ(Executa(L"\"" + kBin + L"Empacotador.exe\" a -ep1 -sfx -r -zConfig.txt Pacote \"" + r + L"\\\"", Sfx()),
              0u);
    // An earlier installer's folder, and one already aside: the old one goes to the next free suffix.
    GravaComPastas(Sfx() + L"Extraido\\velho.dll", "de outro instalador");
    GravaComPastas(Sfx() + L"Extraido.1\\x.txt", "mais antigo");

    std::wstring registro = pasta / L"setup.txt";
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", registro.c_str());
    auto processo = os::Processo::Inicia(L"\"" + Sfx() + L"Pacote.exe\"", SW_SHOWNORMAL, pasta.Caminho());
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", nullptr);
    ASSERT_TRUE(processo);
    bool viuJanela = false;
    while (!processo->Espera(5)) viuJanela = viuJanela || !JanelasVisiveis(processo->Pid()).empty();
    EXPECT_FALSE(viuJanela);
    EXPECT_EQ(processo->CodigoSaida(), 0u);
    std::map<std::wstring, std::string> esperado{{L"Instalador_Orvana.exe", LeBytes(r + L"\\Instalador_Orvana.exe")},
                                                 {L"dados.txt", "dados"}};
    EXPECT_TRUE(Arvore(Sfx() + L"Extraido") == esperado) << "the new folder holds more than the package";
    EXPECT_EQ(LeBytes(Sfx() + L"Extraido.2\\velho.dll"), "de outro instalador");
    EXPECT_EQ(LeBytes(Sfx() + L"Extraido.1\\x.txt"), "mais antigo");
    if (!GuardaDescritores(pasta / L"sonda"))
        GTEST_SKIP() << "this file system does not keep security descriptors: the ACL is not read back here";
    SoAdministradoresEscrevem(Sfx() + L"Extraido", true);
    SoAdministradoresEscrevem(Sfx() + L"Extraido\\Instalador_Orvana.exe", false);
    // The setup program outlives the extractor: its record may still be on its way.
    std::vector<std::wstring> linhas;
    for (int i = 0; i < 500 && linhas.size() < 2; ++i, Sleep(20))
        if (os::ArquivoExiste(registro)) linhas = os::LeLinhas(registro);
    ASSERT_GE(linhas.size(), 2u);
    EXPECT_TRUE(os::MesmoNome(linhas[1], Sfx() + L"Extraido")) << os::ParaUtf8(linhas[1]);
}

TEST_F(Empacotador, JanelaMostraTituloETextoEInstalaOuCancela) {
    std::wstring r = pasta / L"Pacote";
    ASSERT_TRUE(os::CriaPasta(r));
    GravaBytes(r + L"\\dados.txt", "novo");
    Script(Sfx() + L"Config.txt", {L"Path=.\\Destino", L"Overwrite=2", L"Title=Instalação Orvana3", L"Text", L"{",
                                   L"Bem-vindo à instalação.", L"}"});
    ASSERT_EQ(Executa(L"\"" + kBin + L"Empacotador.exe\" a -sfx -r -zConfig.txt -iimgnorvik.bmp Janela \"" + r + L"\"",
                      Sfx()),
              0u);
    for (int vez : {IDCANCEL, IDOK}) {
        auto processo = os::Processo::Inicia(L"\"" + Sfx() + L"Janela.exe\"", SW_SHOWNORMAL, Sfx());
        ASSERT_TRUE(processo);
        HWND janela = EsperaJanela(processo->Pid(), L"OrvanaExtrator");
        ASSERT_NE(janela, nullptr);
        wchar_t titulo[256] = {};
        GetWindowTextW(janela, titulo, 256);
        EXPECT_STREQ(titulo, L"Instalação Orvana3");
        EXPECT_EQ(TextoDe(janela, 100), L"Bem-vindo à instalação.");
        EXPECT_NE(GetDlgItem(janela, 103), nullptr);  // the picture
        if (vez == IDOK) {
            // Overwrite=2 keeps what is there.
            ASSERT_TRUE(os::CriaPasta(Sfx() + L"Destino"));
            ASSERT_TRUE(os::CriaPasta(Sfx() + L"Destino\\Pacote"));
            GravaBytes(Sfx() + L"Destino\\Pacote\\dados.txt", "antigo");
        }
        PostMessageW(janela, WM_COMMAND, static_cast<WPARAM>(vez), 0);
        ASSERT_TRUE(processo->Espera(30000));
        EXPECT_EQ(processo->CodigoSaida(), vez == IDOK ? 0u : static_cast<DWORD>(kCancelado));
        EXPECT_EQ(os::PastaExiste(Sfx() + L"Destino"), vez == IDOK);
    }
    EXPECT_EQ(LeBytes(Sfx() + L"Destino\\Pacote\\dados.txt"), "antigo");
}

TEST_F(Empacotador, LinhaDeComandoRecusadaEFalhaSemArquivoPelaMetade) {
    std::wstring exe = L"\"" + kBin + L"Empacotador.exe\" ";
    EXPECT_EQ(Executa(exe + L"a -sfx -v x.exe origem", Sfx()), 1u);
    EXPECT_EQ(Executa(exe + L"e x.exe", Sfx()), 1u);
    EXPECT_EQ(Executa(exe + L"a -sfx x.exe", Sfx()), 1u);
    // A missing source, or a script the extractor would refuse: no archive, no temporary file.
    EXPECT_EQ(Executa(exe + L"a -sfx -r x.exe \"" + pasta / L"nao-existe" + L"\"", Sfx()), 2u);
    Script(Sfx() + L"Config.txt", {L"Presetup=cmd.exe"});
    EXPECT_EQ(Executa(exe + L"a -sfx -r -zConfig.txt x.exe Config.txt", Sfx()), 2u);
    EXPECT_FALSE(os::ArquivoExiste(Sfx() + L"x.exe"));
    EXPECT_FALSE(os::ArquivoExiste(Sfx() + L"x.exe.tmp"));
}

// Windows refuses a plain start of a program that requires elevation (740) from a process that is
// not elevated; Wine does not. A launcher that answers so: the program must still start.
TEST_F(Empacotador, SetupQueExigeElevacaoEIniciadoPeloShell) {
    struct Recusa740 : Lancador {
        mutable int diretos = 0, peloShell = 0;
        DWORD Inicia(const std::wstring&, const std::wstring&) const override {
            ++diretos;
            return 740;
        }
        DWORD IniciaPeloShell(const std::wstring& programa, const std::wstring& pasta) const override {
            ++peloShell;
            return Lancador::IniciaPeloShell(programa, pasta);
        }
    } lancador;
    std::wstring programa = pasta / L"inst.exe";
    Autoextraivel(programa, {{L"Bin\\setup.exe", LeBytes(kBin + L"substituto_processo.exe")}},
                  "Path=Extraido\r\nSilent=1\r\nSetup=Bin\\setup.exe\r\n");
    std::wstring registro = pasta / L"setup.txt";
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", registro.c_str());
    Extracao extracao(programa);
    extracao.VerificaNomes();
    extracao.Extrai(false, [](size_t, size_t) {});
    extracao.IniciaSetup(lancador);
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", nullptr);
    EXPECT_EQ(lancador.diretos, 1);
    EXPECT_EQ(lancador.peloShell, 1);
    std::vector<std::wstring> linhas;
    for (int i = 0; i < 500 && linhas.size() < 2; ++i, Sleep(20))
        if (os::ArquivoExiste(registro)) linhas = os::LeLinhas(registro);
    ASSERT_GE(linhas.size(), 2u) << "the setup program did not run";
    EXPECT_TRUE(os::MesmoNome(linhas[1], pasta / L"Extraido")) << os::ParaUtf8(linhas[1]);

    // Any other refusal is reported, and the shell is not tried.
    struct Recusa5 : Lancador {
        DWORD Inicia(const std::wstring&, const std::wstring&) const override { return ERROR_ACCESS_DENIED; }
        DWORD IniciaPeloShell(const std::wstring&, const std::wstring&) const override { return 0; }
    };
    EXPECT_THROW(extracao.IniciaSetup(Recusa5()), os::EOSError);
}

TEST_F(Empacotador, OEmpacotadorRecusaOQueOExtratorRecusaria) {
    std::wstring exe = L"\"" + kBin + L"Empacotador.exe\" a -sfx -r -zConfig.txt x.exe ";
    std::wstring r = pasta / L"Pacote\\";
    GravaComPastas(r + L"Bin\\inst.exe", "MZ");
    GravaComPastas(pasta / L"Outro\\bin\\INST.EXE", "MZ");
    struct Caso {
        std::vector<std::wstring> roteiro;
        std::wstring origens;
        const wchar_t* mensagem;
    };
    std::vector<Caso> casos{
        {{L"Setup=..\\x.exe"}, L"\"" + r + L"\"", L"Setup deve ser"},
        {{L"Setup=C:\\Windows\\notepad.exe"}, L"\"" + r + L"\"", L"Setup deve ser"},
        {{L"Setup=Bin\\nao-existe.exe"}, L"\"" + r + L"\"", L"não é um arquivo do pacote"},
        {{L"Setup=Bin"}, L"\"" + r + L"\"", L"não é um arquivo do pacote"},
        // The same name from two sources, in another letter case.
        {{}, L"\"" + r + L"\" \"" + pasta / L"Outro\\\"", L"nome repetido"},
    };
    // Names Windows takes for devices, where this file system lets us make them.
    for (const wchar_t* dispositivo : {L"COM0.txt", L"lpt0", L"COM\u00B9.log", L"Lpt\u00B3"}) {
        std::wstring sub = pasta / (L"Disp" + std::to_wstring(casos.size()));
        if (!os::CriaPasta(sub)) continue;
        GravaBytes(sub + L"\\" + dispositivo, "x");
        if (LeBytes(sub + L"\\" + dispositivo) == "x") casos.push_back({{}, L"\"" + sub + L"\\\"", L"extrator recusa"});
    }
    EXPECT_GT(casos.size(), 5u) << "no device name could be made here";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.origens));
        Script(Sfx() + L"Config.txt", caso.roteiro.empty() ? std::vector<std::wstring>{L"Silent=1"} : caso.roteiro);
        Resultado resultado = ExecutaLendoErro(exe + caso.origens, Sfx(), pasta / L"erro.txt");
        EXPECT_EQ(resultado.codigo, 2u);
        EXPECT_NE(resultado.mensagem.find(caso.mensagem), std::wstring::npos) << os::ParaUtf8(resultado.mensagem);
        EXPECT_FALSE(os::ArquivoExiste(Sfx() + L"x.exe"));
    }
    EXPECT_TRUE(Arvore(Sfx().substr(0, Sfx().size() - 1)).size() == 3u) << "a temporary file was left";

    // A linked folder inside a source is refused by name.
    std::wstring ligada = r + L"Ligada";
    CreateSymbolicLinkW(ligada.c_str(), (pasta / L"Outro").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
    DWORD atributos = GetFileAttributesW(ligada.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES || !(atributos & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "no folder link can be made here (Wine lists none): the refusal of links is not run";
    Script(Sfx() + L"Config.txt", {L"Silent=1"});
    Resultado resultado = ExecutaLendoErro(exe + L"\"" + r + L"\"", Sfx(), pasta / L"erro.txt");
    EXPECT_EQ(resultado.codigo, 2u);
    EXPECT_NE(resultado.mensagem.find(L"Ligada"), std::wstring::npos) << os::ParaUtf8(resultado.mensagem);
}
