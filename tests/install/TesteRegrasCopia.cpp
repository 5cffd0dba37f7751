// The rules that decide what a copy does, apart from the file system.
#include <gtest/gtest.h>

#include "base/Texto.h"
#include "install/RegrasCopia.h"

namespace {

// One minute in FILETIME ticks of 100 ns: 60 s × 10,000,000 ticks per second.
constexpr std::uint64_t kPorMinuto = 600'000'000ULL;

// MinutosDaData counts whole minutes from 1601-01-01, the start of FILETIME, and MinutosDoHorario
// turns a tick count into those same minutes.
TEST(RegrasCopia, MinutosInteiros) {
    // 1 January 1970 is 11644473600 s after the start of FILETIME.
    EXPECT_EQ(install::MinutosDaData(1601, 1, 1), 0);
    EXPECT_EQ(install::MinutosDaData(1970, 1, 1), 11644473600LL / 60);
    // 2000 is divisible by 400, so it has 29 February and the span is two days; 1900 is divisible
    // by 100 but not by 400, so it has no leap day.
    EXPECT_EQ(install::MinutosDaData(2000, 3, 1) - install::MinutosDaData(2000, 2, 28), 2 * 24 * 60);  // leap day
    EXPECT_EQ(install::MinutosDaData(1900, 3, 1) - install::MinutosDaData(1900, 2, 28), 24 * 60);      // no leap day

    const std::uint64_t meioDia = static_cast<std::uint64_t>(install::MinutosDaData(2024, 3, 10) + 12 * 60) * kPorMinuto;
    // Ticks are truncated to the minute, so even the last tick before 12:01 still counts as 12:00.
    EXPECT_EQ(install::MinutosDoHorario(meioDia), install::MinutosDoHorario(meioDia + kPorMinuto - 1));  // 12:00:59.9999999
    EXPECT_EQ(install::MinutosDoHorario(meioDia + kPorMinuto), install::MinutosDoHorario(meioDia) + 1);
}

// Only an exact match or a gap of exactly 60 minutes either way counts as the same time; a gap of
// 1, 59, 61 or 120 minutes does not.
TEST(RegrasCopia, HorasEquivalentesSoComZeroOuUmaHora) {
    const install::Minutos base = install::MinutosDaData(2024, 3, 10) + 12 * 60;
    const struct {
        int diferenca;  // source minus destination, in minutes
        bool equivalentes;
    } casos[] = {{0, true},   {60, true},   {-60, true},  {1, false},   {-1, false},  {59, false},
                 {61, false}, {-59, false}, {-61, false}, {120, false}, {-120, false}};
    // The first argument is the source time, so base + 60 means the source is one hour ahead.
    for (const auto& caso : casos)
        EXPECT_EQ(install::HorasEquivalentes(base + caso.diferenca, base), caso.equivalentes) << caso.diferenca << " min";
}

// A time that cannot be read is compared as a fixed date: 1900-01-01 for the source and 1901-01-01
// for the destination.
TEST(RegrasCopia, HoraIlegivelSempreCopia) {
    const install::Minutos hora = install::MinutosDaData(2024, 3, 10);
    EXPECT_FALSE(install::HorasEquivalentes(hora, std::nullopt));  // destination missing
    EXPECT_FALSE(install::HorasEquivalentes(std::nullopt, hora));
    // Read that way, two missing times are a year apart, so the file is still copied.
    EXPECT_FALSE(install::HorasEquivalentes(std::nullopt, std::nullopt));  // 01/01/1900 against 01/01/1901
    // The stand-ins are those dates themselves.
    EXPECT_TRUE(install::HorasEquivalentes(std::nullopt, install::MinutosDaData(1900, 1, 1)));
    EXPECT_TRUE(install::HorasEquivalentes(install::MinutosDaData(1901, 1, 1), std::nullopt));
}

// The list is split at semicolons and each entry is trimmed. Only its file-name part is kept, and
// it must equal the whole name, ignoring case.
TEST(RegrasCopia, ListaDePulo) {
    const std::wstring lista = L"DANFCE_CS.rtm;DanfePos.rtm;DanfePosHorizontal.rtm";
    const struct {
        const wchar_t* nome;
        const wchar_t* lista;
        bool pula;
    } casos[] = {
        {L"danfepos.RTM", lista.c_str(), true},
        {L"DANFEPOSHORIZONTAL.rtm", lista.c_str(), true},
        {L"DanfePos.rtm.bak", lista.c_str(), false},
        {L"Pos.rtm", lista.c_str(), false},
        {L"a.txt", L"", false},
        {L"a.txt", L"  a.txt  ;b.txt", true},  // entries are trimmed
        {L"b.txt", L"a.txt; b.txt ", true},
        {L"b.txt", L"C:\\modelos\\B.TXT", true},  // only the file-name part counts
        {L"b.txt", L"C:b.txt", true},
        {L"RELATÓRIO.rtm", L"relatório.RTM", true},  // accented letters too
        {L"a.txt", L";;", false},
    };
    // "Pos.rtm" and "DanfePos.rtm.bak" show that neither a suffix nor a prefix of a listed name is
    // enough.
    for (const auto& caso : casos)
        EXPECT_EQ(install::NaListaDePulo(caso.nome, caso.lista), caso.pula)
            << ::testing::PrintToString(std::wstring(caso.nome)) << " em "
            << ::testing::PrintToString(std::wstring(caso.lista));
}

// A folder is left out when its piece of the path contains "log", "backup", "bkp" or "emitidas" in
// any case. "OrvBackup" lifts only the "backup" test.
TEST(RegrasCopia, PastasForaDaCopia) {
    const struct {
        const wchar_t* trecho;
        bool fora;
    } casos[] = {
        {L"", false},
        {L"\\Templates", false},
        {L"\\Logs", true},
        {L"\\Templates\\\\log", true},
        {L"\\Backup", true},
        {L"\\BACKUP_2020", true},
        {L"\\bkpAntigo", true},
        {L"\\NotasEmitidas", true},
        {L"\\EMITIDAS\\2024", true},
        {L"\\OrvBackup", false},
        {L"\\orvbackup\\Dados", false},
        {L"\\OrvBackup\\Logs", true},  // the exception covers "backup" only
        {L"\\Sub\\Catalogo", true},    // a substring test, as before: "Catalogo" holds "log"
    };
    for (const auto& caso : casos)
        EXPECT_EQ(install::PastaForaDaCopia(caso.trecho), caso.fora) << ::testing::PrintToString(std::wstring(caso.trecho));
}

// Only this exact spelling counts: other letter cases and longer names do not match.
TEST(RegrasCopia, AtualizadorSoComEssaGrafia) {
    EXPECT_TRUE(install::NomeDoAtualizadorProtegido(L"AtuOrv3.exe"));
    EXPECT_FALSE(install::NomeDoAtualizadorProtegido(L"AtuOrv3.Exe"));
    EXPECT_FALSE(install::NomeDoAtualizadorProtegido(L"ATUORV3.EXE"));
    EXPECT_FALSE(install::NomeDoAtualizadorProtegido(L"AtuOrv3.exe.bak"));
}

TEST(RegrasCopia, TextosDaCopia) {
    // The copy text adds, after the current status, the source folder up to its last backslash,
    // then the "De:" and "Para:" lines, each joined by \r.
    EXPECT_EQ(install::TextoStatusCopia(L"Instalando Versão....\rCopiando DLL's...", L"C:\\Pacote\\Arquivos\\midas.dll",
                               L"C:\\Orvana\\midas.dll"),
              L"Instalando Versão....\rCopiando DLL's...\rVerificando Diretório C:\\Pacote\\Arquivos\\...\r"
              L"Copiando...\rDe: C:\\Pacote\\Arquivos\\midas.dll\rPara: C:\\Orvana\\midas.dll");
    // A bare file name has no folder, so "Verificando Diretório" is followed directly by "...".
    EXPECT_EQ(install::TextoStatusCopia(L"", L"a.txt", L"b.txt"),
              L"\rVerificando Diretório ...\rCopiando...\rDe: a.txt\rPara: b.txt");
    // Both paths are quoted, so spaces survive, and /Y lets the copy overwrite without asking.
    EXPECT_EQ(install::LinhaCopiaBatch(L"C:\\A B\\x.txt", L"D:\\y.txt"), L"Copy \"C:\\A B\\x.txt\" \"D:\\y.txt\" /Y");
}

// The path is cut after each backslash, and each level keeps its backslash. A trailing name with
// no backslash stays as it is.
TEST(RegrasCopia, NiveisDoCaminho) {
    using Niveis = std::vector<std::wstring>;
    EXPECT_EQ(install::NiveisDoCaminho(L"C:\\Orvana\\DataBases\\"), (Niveis{L"C:\\", L"Orvana\\", L"DataBases\\"}));
    EXPECT_EQ(install::NiveisDoCaminho(L"C:\\Orvana\\DataBases"), (Niveis{L"C:\\", L"Orvana\\", L"DataBases"}));
    // A UNC prefix yields two levels that are a lone backslash each, and a doubled backslash
    // inside the path does the same.
    EXPECT_EQ(install::NiveisDoCaminho(L"\\\\servidor\\c\\Orvana\\"),
              (Niveis{L"\\", L"\\", L"servidor\\", L"c\\", L"Orvana\\"}));
    EXPECT_EQ(install::NiveisDoCaminho(L"C:\\Orvana\\\\NFe\\"), (Niveis{L"C:\\", L"Orvana\\", L"\\", L"NFe\\"}));
    EXPECT_EQ(install::NiveisDoCaminho(L""), Niveis{});
}

// SeEntao returns its second argument when the condition is true and its third otherwise, for
// strings and numbers alike.
TEST(SeEntao, EscolheSegundoOuTerceiro) {
    EXPECT_EQ(std::wstring(base::SeEntao(true, L"sim", L"não")), L"sim");
    EXPECT_EQ(base::SeEntao(false, std::wstring(L"sim"), L"não"), L"não");
    EXPECT_EQ(base::SeEntao(false, 1, 2), 2);
}

}  // namespace
