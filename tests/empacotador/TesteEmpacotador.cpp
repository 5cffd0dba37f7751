// The archiver and its extractor as separate programs, as the release and a customer run them:
// round trip of a package-sized tree, the refusals of a hostile or damaged archive, the window or
// its absence, and the Setup program.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "empacotador/ArquivosWindows.h"
#include "empacotador/Extracao.h"
#include "empacotador/Zip.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"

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

// Writes a self-extracting program by hand, for archives the archiver would never make.
void Autoextraivel(const std::wstring& destino, const std::vector<std::pair<std::wstring, std::string>>& arquivos,
                   const std::string& script) {
    std::string extrator = LeBytes(kBin + L"Extrator.exe");
    os::HandleKernel arquivo = CriaParaGravar(destino);
    SaidaArquivo saida(arquivo.get(), destino);
    saida.Grava(extrator.data(), extrator.size());
    GravadorZip zip(saida, extrator.size());
    for (const auto& [nome, bytes] : arquivos) {
        struct : Origem {
            std::string dados;
            size_t p = 0;
            size_t Le(void* d, size_t n) override {
                n = std::min(n, dados.size() - p);
                std::memcpy(d, dados.data() + p, n);
                p += n;
                return n;
            }
        } origem;
        origem.dados = bytes;
        zip.AdicionaArquivo(nome, Hora{}, 0x20, origem);
    }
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

TEST_F(Empacotador, ArquivoHostilOuDanificadoNaoInstalaNada) {
    std::string grande(3 << 20, '\0');
    for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>((i * i) >> 7);
    const std::string silencioso = "Path=.\\Destino\r\nSilent=1\r\nOverwrite=1\r\n";
    struct Caso {
        const wchar_t* nome;
        std::vector<std::pair<std::wstring, std::string>> arquivos;
        enum { Nada, Corrompe, Trunca } dano;
    };
    std::vector<Caso> casos{
        {L"sobe", {{L"bom.txt", "ok"}, {L"..\\..\\fora.txt", "fora"}}, Caso::Nada},
        {L"sobe-barra", {{L"bom.txt", "ok"}, {L"a/../../fora.txt", "fora"}}, Caso::Nada},
        {L"disco", {{L"bom.txt", "ok"}, {L"C:/fora.txt", "fora"}}, Caso::Nada},
        {L"absoluto", {{L"bom.txt", "ok"}, {L"/fora.txt", "fora"}}, Caso::Nada},
        {L"ponto-final", {{L"bom.txt", "ok"}, {L".. /fora.txt", "fora"}}, Caso::Nada},
        {L"crc", {{L"bom.txt", "ok"}, {L"grande.bin", grande}, {L"depois.txt", "x"}}, Caso::Corrompe},
    };
    for (const Caso& caso : casos) {
        std::wstring sub = pasta / caso.nome;
        ASSERT_TRUE(os::CriaPasta(sub));
        std::wstring programa = sub + L"\\inst.exe";
        Autoextraivel(programa, caso.arquivos, silencioso);
        if (caso.dano == Caso::Corrompe) {
            std::string bytes = LeBytes(programa);
            size_t dados = bytes.find("grande.bin") + 10;  // the local header's name, then the data
            bytes[dados + 1000] ^= 0x20;
            GravaBytes(programa, bytes);
        }
        EXPECT_EQ(Executa(L"\"" + programa + L"\"", sub, 60000), static_cast<DWORD>(kDanificado)) << caso.nome;
        auto restou = Arvore(pasta.Caminho().substr(0, pasta.Caminho().size() - 1));
        for (const auto& [nome, bytes] : restou) {
            EXPECT_EQ(nome.find(L"fora"), std::wstring::npos) << os::ParaUtf8(nome);
            EXPECT_EQ(nome.find(L"Destino"), std::wstring::npos)
                << os::ParaUtf8(caso.nome) << " wrote " << os::ParaUtf8(nome);
        }
    }

    // A truncated installer: no script to read, so the window's mode shows the error, which is
    // read here and closed.
    std::wstring sub = pasta / L"truncado";
    ASSERT_TRUE(os::CriaPasta(sub));
    std::wstring programa = sub + L"\\inst.exe";
    Autoextraivel(programa, {{L"a.txt", "a"}, {L"grande.bin", grande}}, silencioso);
    std::string bytes = LeBytes(programa);
    GravaBytes(programa, bytes.substr(0, bytes.size() - 1000));
    auto processo = os::Processo::Inicia(L"\"" + programa + L"\"", SW_SHOWNORMAL, sub);
    ASSERT_TRUE(processo);
    HWND caixa = EsperaJanela(processo->Pid(), L"#32770");
    ASSERT_NE(caixa, nullptr);
    std::wstring mensagem = TextoDe(caixa, 0xFFFF);
    EXPECT_NE(mensagem.find(L"danificado ou incompleto"), std::wstring::npos) << os::ParaUtf8(mensagem);
    EXPECT_NE(mensagem.find(L"Nada foi instalado"), std::wstring::npos) << os::ParaUtf8(mensagem);
    PostMessageW(caixa, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(processo->Espera(30000));
    EXPECT_EQ(processo->CodigoSaida(), static_cast<DWORD>(kDanificado));
    EXPECT_EQ(Arvore(sub).size(), 1u);  // the program alone
}

TEST_F(Empacotador, SilenciosoSemJanelaEComSetup) {
    std::wstring r = pasta / L"Pacote";
    ASSERT_TRUE(os::CriaPasta(r));
    ASSERT_TRUE(
        CopyFileW((kBin + L"substituto_processo.exe").c_str(), (r + L"\\Instalador_Orvana.exe").c_str(), FALSE));
    GravaBytes(r + L"\\dados.txt", "dados");
    Script(Sfx() + L"Config.txt", {L"Path=Extraido", L"Silent=1", L"Setup=Instalador_Orvana.exe"});
    ASSERT_EQ(Executa(L"\"" + kBin + L"Empacotador.exe\" a -ep1 -sfx -r -zConfig.txt Pacote \"" + r + L"\\\"", Sfx()),
              0u);

    std::wstring registro = pasta / L"setup.txt";
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", registro.c_str());
    auto processo = os::Processo::Inicia(L"\"" + Sfx() + L"Pacote.exe\"", SW_SHOWNORMAL, pasta.Caminho());
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", nullptr);
    ASSERT_TRUE(processo);
    bool viuJanela = false;
    while (!processo->Espera(5)) viuJanela = viuJanela || !JanelasVisiveis(processo->Pid()).empty();
    EXPECT_FALSE(viuJanela);
    EXPECT_EQ(processo->CodigoSaida(), 0u);
    EXPECT_EQ(LeBytes(Sfx() + L"Extraido\\dados.txt"), "dados");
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
