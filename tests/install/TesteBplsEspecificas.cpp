// The customer-package table keeps the shape the package refresh, the compile tree and the wizard
// rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "install/BplsEspecificas.h"

namespace {

TEST(BplsEspecificas, FormaDaTabela) {
    std::map<std::wstring, int> entradasPorCliente;
    std::map<std::wstring, int> pacotes;
    for (std::wstring_view entrada : install::BplsEspecificas) {
        auto barra = entrada.find(L'\\');
        ASSERT_NE(barra, std::wstring_view::npos);
        // Each entry must have exactly one backslash, which splits it into a client and a package.
        ASSERT_EQ(entrada.find(L'\\', barra + 1), std::wstring_view::npos);
        std::wstring cliente(entrada.substr(0, barra)), pacote(entrada.substr(barra + 1));
        ASSERT_FALSE(cliente.empty());
        for (wchar_t c : cliente) EXPECT_TRUE(iswalpha(c) || c == L'_') << static_cast<int>(c);
        std::wstring minusculo;
        for (wchar_t c : pacote) minusculo += static_cast<wchar_t>(towlower(c));
        // A match at position 0 means the lowercased name starts with orv3.
        EXPECT_EQ(minusculo.rfind(L"orv3", 0), 0u);
        EXPECT_EQ(minusculo.substr(minusculo.size() - 4), L".bpl");
        ++entradasPorCliente[cliente];
        ++pacotes[pacote];
    }
    // There are 30 clients with at most two entries each, and exactly two clients have two, so the
    // table holds 32 entries.
    EXPECT_EQ(entradasPorCliente.size(), 30u);
    int comDuas = 0;
    for (auto& [cliente, n] : entradasPorCliente) {
        EXPECT_LE(n, 2);
        comDuas += n == 2;
    }
    EXPECT_EQ(comDuas, 2);
    // Package names are counted with their exact spelling, so an entry spelled with different case
    // is counted under its own name.
    EXPECT_EQ(pacotes[L"Orv3Main.bpl"], 18);
    EXPECT_EQ(pacotes.size(), 5u);
}

}  // namespace
