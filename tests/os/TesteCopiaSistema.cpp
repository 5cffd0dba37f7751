// The copy's temporary file: always a new one of its own, never a file or link found at a name.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "os/Arquivos.h"
#include "os/ErroSistema.h"
#include "tests/comum/PastaTeste.h"

namespace {

std::set<std::wstring> Nomes(const std::wstring& pasta) {
    std::set<std::wstring> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta))
        nomes.insert(entrada.path().filename().wstring());
    return nomes;
}

bool MesmaHora(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

// Something planted at the name the copy once always used, before the copy runs: it stays as it
// was, and whatever it points to is not written.
TEST(CopiaArquivoSistema, NaoEscreveNoQueEncontraNoNomeTemporarioAntigo) {
    struct Caso {
        const char* nome;
        bool (*planta)(const std::wstring& nome, const std::wstring& vitima);
    };
    const Caso casos[] = {
        {"arquivo", [](const std::wstring& nome, const std::wstring&) {
             GravaBytes(nome, "plantado");
             return true;
         }},
        {"ligação física a outro arquivo",
         [](const std::wstring& nome, const std::wstring& vitima) {
             return CreateHardLinkW(nome.c_str(), vitima.c_str(), nullptr) != 0;
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTeste pasta;
        const std::wstring origem = pasta / L"origem.bpl", destino = pasta / L"Sistema\\Componentes.bpl";
        const std::wstring vitima = pasta / L"vitima.txt", plantado = destino + L".orvana~";
        GravaComPastas(origem, "conteudo novo");
        DefineHoraGravacao(origem, 2021, 3, 4, 5, 6);
        GravaComPastas(destino, "antigo");
        GravaBytes(vitima, "intocado");
        ASSERT_TRUE(caso.planta(plantado, vitima)) << GetLastError();
        const std::string antes = LeBytes(plantado);

        // The size it reports is the one it checked: the progress counts it without another look.
        EXPECT_EQ(os::CopiaArquivoSistema(origem, destino), std::string("conteudo novo").size());

        EXPECT_EQ(LeBytes(destino), "conteudo novo");
        EXPECT_TRUE(MesmaHora(*os::UltimaGravacao(destino), *os::UltimaGravacao(origem)));
        EXPECT_EQ(LeBytes(vitima), "intocado");
        EXPECT_EQ(LeBytes(plantado), antes);
        // No temporary left behind either.
        EXPECT_EQ(Nomes(pasta / L"Sistema"), (std::set<std::wstring>{L"Componentes.bpl", L"Componentes.bpl.orvana~"}));
    }
}

// A failed copy removes only its own temporary: what was at other names stays.
TEST(CopiaArquivoSistema, FalhaNaoDeixaTemporarioENaoApagaOQueNaoEhSeu) {
    PastaTeste pasta;
    const std::wstring destino = pasta / L"Componentes.bpl";
    GravaBytes(destino, "antigo");
    GravaBytes(destino + L".orvana~", "plantado");
    EXPECT_THROW(os::CopiaArquivoSistema(pasta / L"nao-existe.bpl", destino), os::EOSError);
    EXPECT_EQ(LeBytes(destino), "antigo");
    EXPECT_EQ(LeBytes(destino + L".orvana~"), "plantado");
    EXPECT_EQ(Nomes(pasta.Caminho()), (std::set<std::wstring>{L"Componentes.bpl", L"Componentes.bpl.orvana~"}));
}

}  // namespace
