// Path names as text, as Windows path functions split and compare them.
#include <gtest/gtest.h>

#include "os/Caminhos.h"

namespace {

// One path and the folder, name and extension the Extrai functions must give for it.
struct CasoCaminho {
    const wchar_t* caminho;
    const wchar_t* pasta;
    const wchar_t* nome;
    const wchar_t* extensao;
};

TEST(Caminhos, PastaNomeEExtensaoComoOWindowsSepara) {
    // "C:Sistema.exe" keeps "C:" as its folder. A dot in a folder name is no extension. Only the
    // last dot counts, so "a.tar.gz" gives ".gz". UNC paths keep their leading backslashes. A path
    // ending in a backslash has an empty name and extension.
    const CasoCaminho casos[] = {
        {L"C:\\Orvana\\Sistema.exe", L"C:\\Orvana\\", L"Sistema.exe", L".exe"},
        {L"C:Sistema.exe", L"C:", L"Sistema.exe", L".exe"},
        {L"Sistema", L"", L"Sistema", L""},
        {L"C:\\Pasta.v2\\LEIAME", L"C:\\Pasta.v2\\", L"LEIAME", L""},
        {L"\\\\servidor\\compilado\\a.tar.gz", L"\\\\servidor\\compilado\\", L"a.tar.gz", L".gz"},
        {L"C:\\Orvana\\", L"C:\\Orvana\\", L"", L""},
    };
    for (const CasoCaminho& caso : casos) {
        EXPECT_EQ(os::ExtraiPasta(caso.caminho), caso.pasta) << caso.caminho;
        EXPECT_EQ(os::ExtraiNomeArquivo(caso.caminho), caso.nome) << caso.caminho;
        EXPECT_EQ(os::ExtraiExtensao(caso.caminho), caso.extensao) << caso.caminho;
    }
}

TEST(Caminhos, BarraFinalPostaETiradaSemTocarNaRaizDoDisco) {
    // Every trailing backslash goes, so "C:\\Orvana\\\\" gives "C:\\Orvana". The drive root "C:\\"
    // keeps its one backslash, and a lone "\\" becomes empty.
    const std::pair<const wchar_t*, const wchar_t*> semBarra[] = {
        {L"C:\\Orvana\\", L"C:\\Orvana"},
        {L"C:\\Orvana\\\\", L"C:\\Orvana"},
        {L"C:\\Orvana", L"C:\\Orvana"},
        {L"C:\\", L"C:\\"},
        {L"C:\\\\", L"C:\\"},
        {L"\\", L""},
        {L"", L""},
    };
    for (const auto& [pasta, esperado] : semBarra) EXPECT_EQ(os::SemBarraFinal(pasta), esperado) << pasta;
    EXPECT_EQ(os::ComBarraFinal(L"C:\\Orvana"), L"C:\\Orvana\\");
    EXPECT_EQ(os::ComBarraFinal(L"C:\\Orvana\\"), L"C:\\Orvana\\");
    // An empty folder gains a backslash, giving "\\", the root of the current drive.
    EXPECT_EQ(os::ComBarraFinal(L""), L"\\");
}

// Case is ignored, but a missing letter or a trailing space still makes the names differ.
TEST(Caminhos, NomesIguaisSemDistinguirMaiusculas) {
    EXPECT_TRUE(os::MesmoNome(L"C:\\Orvana\\SISTEMA.EXE", L"c:\\orvana\\Sistema.exe"));
    EXPECT_TRUE(os::MesmoNome(L"AtuOrv3.Exe", L"atuorv3.exe"));
    EXPECT_FALSE(os::MesmoNome(L"Sistema.exe", L"Sistema.ex"));
    EXPECT_FALSE(os::MesmoNome(L"Sistema.exe", L"Sistema.exe "));
    EXPECT_EQ(os::Maiusculas(L"setup_Gnre_dependencies.exe"), L"SETUP_GNRE_DEPENDENCIES.EXE");
    EXPECT_EQ(os::Minusculas(L"Versao_Sistema"), L"versao_sistema");
}

TEST(Caminhos, MaiusculasDeNome) {
    // "ÿ" becomes U+0178. "ß" is left as it is, and so are "÷" and "×", though they sit among the
    // Latin-1 letters.
    EXPECT_EQ(os::MaiusculasDeNome(L"ação_çé-ÿ.rtm ß"), L"AÇÃO_ÇÉ-\u0178.RTM ß");
    EXPECT_EQ(os::MaiusculasDeNome(L"÷×"), L"÷×");
}

}  // namespace
