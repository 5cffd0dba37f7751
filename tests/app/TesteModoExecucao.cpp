#include <gtest/gtest.h>

#include "app/ModoExecucao.h"

namespace {

TEST(EscolheModo, TabelaDeArgumentos) {
    using M = app::ModoExecucao;
    struct Caso {
        std::vector<std::wstring> argumentos;
        app::ModoExecucao esperado;
    };
    const Caso casos[] = {
        {{}, M::Assistente},
        {{L"-CriarIntaladores"}, M::CriarInstaladores},
        {{L"-AtualizarCompilado"}, M::AtualizarCompilado},
        {{L"-CriarArvoreCompilacao"}, M::CriarArvoreCompilacao},
        {{L"-ConfigurarIntaladores"}, M::ConfigurarInstaladores},
        // Extra arguments after a valid switch are ignored.
        {{L"-AtualizarCompilado", L"-CriarIntaladores", L"x"}, M::AtualizarCompilado},
        // Only the first argument counts.
        {{L"qualquer", L"-CriarIntaladores"}, M::Assistente},
        // Letter case, the restored "s", a slash or blanks make it the wizard.
        {{L"-criarintaladores"}, M::Assistente},
        {{L"-CRIARARVORECOMPILACAO"}, M::Assistente},
        {{L"-CriarInstaladores"}, M::Assistente},
        {{L"-ConfigurarInstaladores"}, M::Assistente},
        {{L"/CriarIntaladores"}, M::Assistente},
        {{L"-CriarIntaladores "}, M::Assistente},
        {{L""}, M::Assistente},
        // The unattended installation: its options follow the switch.
        {{L"-Silencioso"}, M::Silencioso},
        {{L"-Silencioso", L"-Tipo=Atualizacao", L"-?"}, M::Silencioso},
        {{L"-silencioso"}, M::Assistente},
        {{L"-Tipo=Atualizacao", L"-Silencioso"}, M::Assistente},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(app::EscolheModo(caso.argumentos), caso.esperado)
            << (caso.argumentos.empty() ? std::string("(nenhum)")
                                        : std::string(caso.argumentos[0].begin(), caso.argumentos[0].end()));
    }
}

}  // namespace
