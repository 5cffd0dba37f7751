// Under Wine, where no Firebird client DLL is installed: a missing or unusable client library is
// an ordinary error, and the wizard's probe stays silent.
#include <gtest/gtest.h>

#include <windows.h>

#include "base/Configuracoes.h"
#include "db/Repositorio.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/VariavelAmbiente.h"

namespace {

std::wstring ErroAoCarregar(const std::wstring& pasta) {
    try {
        db::ClienteFirebird::Carrega(pasta);
    } catch (const os::Exception& e) {
        return e.Mensagem();
    }
    ADD_FAILURE() << "a biblioteca carregou";
    return {};
}

TEST(ClienteFirebirdWindows, BibliotecaAusenteOuInutilizavelEErroComum) {
    const std::wstring bin = os::PastaDoPrograma();
    struct Arquivo {
        std::wstring nome;
        std::wstring origem;  // a DLL built beside the tests, or empty for bytes that are no DLL
    };
    struct Caso {
        const char* nome;
        std::vector<Arquivo> arquivos;
        std::wstring dllCitada;  // in the error
        std::wstring trecho;
    };
    const std::wstring outraArquitetura = bin + L"biblioteca_outra_arquitetura.dll";
    const std::wstring semFirebird = bin + L"biblioteca_sem_firebird.dll";
    const std::wstring bits = std::to_wstring(sizeof(void*) * 8);
    const Caso casos[] = {
        {"nenhuma", {}, L"fbclient.dll", L"A biblioteca cliente do Firebird não foi encontrada: nem \""},
        {"outra arquitetura",
         {{L"GDS32.DLL", outraArquitetura}},
         L"GDS32.DLL",
         L"não é uma biblioteca de " + bits + L" bits válida"},
        {"não é DLL", {{L"fbclient.dll", L""}}, L"fbclient.dll", L"não é uma biblioteca de " + bits + L" bits"},
        {"sem as funções",
         {{L"fbclient.dll", semFirebird}},
         L"fbclient.dll",
         L"não é um cliente do Firebird utilizável: falta a função isc_attach_database"},
        // GDS32.DLL comes first; a damaged one is reported, not passed over.
        {"GDS32 antes de fbclient",
         {{L"GDS32.DLL", semFirebird}, {L"fbclient.dll", outraArquitetura}},
         L"GDS32.DLL",
         L"falta a função"},
    };
    VariavelAmbiente senha("ORVANA_SENHA_BANCO", "qualquer");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTeste pasta;
        for (const auto& arquivo : caso.arquivos) {
            if (arquivo.origem.empty())
                GravaBytes(pasta / arquivo.nome, "MZ isto nao e uma DLL");
            else
                os::CopiaArquivoSistema(arquivo.origem, pasta / arquivo.nome);
        }
        os::GravaLinhas(pasta / L"arqcam.ini", {L"localhost:C:\\Norvik\\databases\\dadosadm.fdb"});
        EXPECT_EQ(db::ProcuraRepositorio(pasta.Caminho(), base::SenhaBanco), L"");

        std::wstring mensagem = ErroAoCarregar(pasta.Caminho());
        EXPECT_NE(mensagem.find(L"\"" + pasta.Caminho() + caso.dllCitada + L"\""), std::wstring::npos)
            << os::ParaUtf8(mensagem);
        EXPECT_NE(mensagem.find(caso.trecho), std::wstring::npos) << os::ParaUtf8(mensagem);
        // A library that loaded but did not serve was unloaded again.
        for (const auto& arquivo : caso.arquivos) EXPECT_TRUE(os::ApagaArquivo(pasta / arquivo.nome));
    }
}

}  // namespace
