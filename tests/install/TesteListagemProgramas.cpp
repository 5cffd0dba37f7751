// The wizard's list of installed programs, with the real ProgCenso.exe beside the tests and real
// uninstall entries.
#include <gtest/gtest.h>

#include <map>

#include "install/Versoes.h"
#include "install/VersoesRegras.h"
#include "os/Arquivos.h"
#include "os/PastasEspeciais.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "tests/install/PastaAtual.h"
#include "tests/progcenso/EntradasDesinstalacao.h"

namespace {

TEST(ListagemProgramas, ListaDoProgCensoDepoisLeituraPropria) {
    EntradasDesinstalacao entradas;
    const std::wstring marca = entradas.Marca();
    const std::wstring chave = L"Mod" + marca;  // a module key no real program carries
    entradas.Cria(L"C", {{L"DisplayName", L"TecnoSpeed TI " + chave + L" 9.8.7"}, {L"UninstallString", L"x"}});
    entradas.Cria(L"A", {{L"DisplayName", L"Emissão " + marca}});
    // Not text: passed over, and the entries after it are still listed.
    entradas.Cria(L"B", {{L"DisplayName", DWORD{1}}, {L"UninstallString", L"x"}});
    const std::map<std::wstring, std::wstring> linhaDe{{L"A", L"Emissão " + marca},
                                                       {L"C", L"TecnoSpeed TI " + chave + L" 9.8.7"}};
    std::vector<std::wstring> umaVez;
    for (const auto& sufixo : entradas.OrdemDoRegistro())
        if (linhaDe.count(sufixo)) umaVez.push_back(linhaDe.at(sufixo));
    ASSERT_EQ(umaVez.size(), 2u);

    PastaTeste pasta;
    PastaAtual atual(pasta.Caminho());
    DialogosRoteirizados dialogos;

    // First ProgCenso's list, read back from its ANSI file, then the program's own reading.
    const std::vector<std::wstring> lista = install::ListaDeProgramasInstalados();
    auto esperado = umaVez;
    esperado.insert(esperado.end(), umaVez.begin(), umaVez.end());
    EXPECT_EQ(LinhasCom(lista, marca), esperado);
    EXPECT_FALSE(os::ArquivoExiste(pasta / L"Lista.txt"));
    EXPECT_TRUE(dialogos.exibidas.empty());
    EXPECT_EQ(install::VersaoNosProgramasInstalados(lista, chave), L"9.8.7");
}

}  // namespace
