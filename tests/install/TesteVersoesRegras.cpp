// The two version lookups, one table: the version file's "key:version" lines and the display names
// of the installed fiscal components.
#include <gtest/gtest.h>

#include "install/VersoesRegras.h"
#include "os/Utf8.h"

namespace {

using Busca = std::wstring (*)(const std::vector<std::wstring>&, const std::wstring&);
// Both lookups share one signature, so a single table can hold cases for either.
const Busca Atual = install::VersaoNoArquivoDeVersoes;
const Busca Instalada = install::VersaoNosProgramasInstalados;

// A row holds the label printed on failure, the lookup to run, its input lines, the key and the
// expected result.
struct Caso {
    const char* nome;
    Busca busca;
    std::vector<std::wstring> linhas;
    std::wstring chave;
    std::wstring esperado;
};

// For the version file an empty result means not found; for installed programs "|" does. Both
// match the key with case. The last matching line wins. For example, "CTe: 1.0:beta" gives "1.0"
// because the text after the key's colon is cut at the next colon, and "Gerenciador NFe 1.0" gives
// "NFe" because the second space-separated field is taken.
const Caso casos[] = {
    {"arquivo: a última linha vence", Atual, {L"NFe: 4.0.1", L"Outra coisa", L"NFe: 4.0.2"}, L"NFe", L"4.0.2"},
    {"arquivo: NFCe não é NFe", Atual, {L"NFe: 4.0.1", L"NFCe: 1.0"}, L"NFe", L"4.0.1"},
    {"arquivo: chave no meio da linha", Atual, {L"Módulo NFe :  3.2 "}, L"NFe", L"3.2"},
    {"arquivo: dois-pontos cortam a versão", Atual, {L"CTe: 1.0:beta"}, L"CTe", L"1.0"},
    {"arquivo: maiúsculas contam", Atual, {L"nfe: 9.9"}, L"NFe", L""},
    {"arquivo: chave ausente dá vazio", Atual, {L"GNRE: 2.0"}, L"Gnre", L""},
    {"arquivo: sem linhas dá vazio", Atual, {}, L"NFe", L""},
    {"instalado: TecnoSpeed TI, quarto campo", Instalada, {L"TecnoSpeed TI NFe 4.5.6.7"}, L"NFe", L"4.5.6.7"},
    {"instalado: spd + chave, segundo campo", Instalada, {L"spdNFe 3.1"}, L"NFe", L"3.1"},
    {"instalado: chave e espaço, segundo campo", Instalada, {L"NFe 2.0"}, L"NFe", L"2.0"},
    {"instalado: a última linha vence", Instalada, {L"spdNFe 3.1", L"Outro Programa 7", L"NFe 2.0"}, L"NFe", L"2.0"},
    {"instalado: chave no meio, ainda o segundo campo", Instalada, {L"Gerenciador NFe 1.0"}, L"NFe", L"NFe"},
    {"instalado: chave sem espaço depois dá |", Instalada, {L"NFe"}, L"NFe", L"|"},
    {"instalado: nada combina dá |", Instalada, {L"spdNFCe 1.0", L"Firebird 3.0"}, L"NFe", L"|"},
    {"instalado: sem linhas dá |", Instalada, {}, L"CFeSat", L"|"},
    {"instalado: maiúsculas contam", Instalada, {L"spdnfe 1.0", L"tecnospeed ti NFE 2.0"}, L"NFe", L"|"},
};

// Both sides go through the same UTF-8 conversion before comparing, and caso.nome names the row
// that failed.
TEST(VersoesRegras, TabelaDeCasos) {
    for (const auto& caso : casos)
        EXPECT_EQ(os::ParaUtf8(caso.busca(caso.linhas, caso.chave)), os::ParaUtf8(caso.esperado)) << caso.nome;
}

}  // namespace
