// Fields of delimited text, as the customer-package table and the version lines are cut.
#include <gtest/gtest.h>

#include "base/Texto.h"

namespace {

struct CasoCampo {
    const wchar_t* texto;
    wchar_t separador;
    int campo;
    const wchar_t* esperado;
};

TEST(CampoDoTexto, Tabela) {
    const CasoCampo casos[] = {
        {L"a;b;c", L';', 1, L"a"},
        {L"a;b;c", L';', 2, L"b"},
        {L"a;b;c", L';', 3, L"c"},
        {L"a;b;c", L';', 4, L"c"},  // beyond the last field: the last one again
        {L"a;b;c", L';', 0, L"a"},
        {L"a;b;c", L';', -3, L"a"},
        {L"NFe: 4.0.1", L':', 2, L" 4.0.1"},  // callers trim
        {L"Cliente_X\\Orv3Main.bpl", L'\\', 1, L"Cliente_X"},
        {L"Cliente_X\\Orv3Main.bpl", L'\\', 2, L"Orv3Main.bpl"},
        {L"sem separador", L';', 2, L"sem separador"},
        {L"a;;c", L';', 2, L""},
        {L"a;", L';', 2, L""},
        {L"", L';', 1, L""},
        {L"aXbxc", L'x', 2, L"c"},  // the separator is matched with its letter case
    };
    for (const auto& caso : casos)
        EXPECT_EQ(base::CampoDoTexto(caso.texto, caso.separador, caso.campo), caso.esperado)
            << "campo " << caso.campo << " de " << ::testing::PrintToString(std::wstring(caso.texto));
}

}  // namespace
