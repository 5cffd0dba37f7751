// The installers of a release made with our archiver on real folders: what each one carries, the
// databases of its product, where it goes, and what stops the run before or while it builds.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "install/Manifesto.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/ErroSistema.h"
#include "os/Handle.h"
#include "os/Processo.h"
#include "os/Sha256.h"
#include "os/Utf8.h"
#include "release/Arquivador.h"
#include "release/Instaladores.h"
#include "tests/release/AmbientePublicacao.h"

namespace {

class Instaladores : public AmbientePublicacao {
protected:
    std::wstring destinos = pasta / L"Destinos\\";

    void Configuracao(const std::vector<std::wstring>& linhas) {
        os::GravaLinhas(configuracoes.sArquivoConfigVersoes, linhas);
    }
    std::vector<std::wstring> Cria() { return Executa(release::CriarInstaladores); }
    std::wstring Instalador(const std::wstring& nome) const { return sfx + L"Instaladores\\" + nome; }

    // The three sections of a small release: two products, one section without its own product
    // line (it carries the previous one's), exclusions of folders and customers.
    void TresSecoes() {
        Configuracao({
            L"[Orvana_Comercio.exe]",
            L"Produto=Comercio",
            L"remove=\\NFe",
            L"Add=\\SAT",
            L"remove=\\BPL_Beta",
            L"Add=\\BPL_ACME",
            L"Copiar=" + destinos + L"Um\\Orvana_Comercio.exe",
            L"Copiar=",
            L"Copiar=" + destinos + L"Dois\\Comercio.exe",
            L"[Orvana_Servicos.exe]",
            L"Produto=Servicos",
            L"remove=\\SAT",
            L"remove=\\BPL_ACME",
            L"Copiar=" + destinos + L"Servicos.exe",
            L"[Orvana_Mais.exe]",
            L"remove=\\BPL_ACME",
            L"remove=\\BPL_Beta",
            L"Copiar=" + destinos + L"Mais.exe",
        });
    }
};

// The package's files an installer carries: under "Arquivos\", without the ones listed.
std::map<std::wstring, std::string> SemPrefixo(const std::map<std::wstring, std::string>& conteudo,
                                               const std::wstring& prefixo) {
    std::map<std::wstring, std::string> resto;
    for (const auto& [nome, bytes] : conteudo)
        if (nome.starts_with(prefixo)) resto[nome.substr(prefixo.size())] = bytes;
    return resto;
}

std::vector<std::wstring> Chaves(const std::map<std::wstring, std::string>& mapa) {
    std::vector<std::wstring> chaves;
    for (const auto& [nome, bytes] : mapa) chaves.push_back(nome);
    return chaves;
}

}  // namespace

TEST_F(Instaladores, TresSecoesCadaUmaComSeuConteudoSuasBasesESeusDestinos) {
    TresSecoes();
    EXPECT_EQ(Cria(), std::vector<std::wstring>{L"Instaladores criados com sucesso."});
    EXPECT_EQ(status.PbPassos2.Max(), 3);
    EXPECT_EQ(status.PbPassos2.Position(), 3);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Criando Instalador Orvana_Mais.exe...");

    struct Esperado {
        std::wstring nome;
        std::vector<std::wstring> pastas;  // package folders it carries, besides BaseVazia
        std::map<std::wstring, std::string> bases;
        std::vector<std::wstring> destinos;
    } esperados[] = {
        {L"Orvana_Comercio.exe",
         {L"BPL_ACME", L"Firebird", L"Firebird_Exe", L"SAT"},
         {{L"CEP.FDB", "cep"},
          {L"DADOSNPV.FDB", "npv"},
          {L"dadosadm.fdb", "adm do comercio"},
          {L"DadosNfe.fdb", "nfe do comercio"}},
         {destinos + L"Um\\Orvana_Comercio.exe", destinos + L"Dois\\Comercio.exe"}},
        {L"Orvana_Servicos.exe",
         {L"BPL_Beta", L"Firebird", L"Firebird_Exe", L"NFe"},
         {{L"CEP.FDB", "cep"},
          {L"DADOSNPV.FDB", "npv"},
          {L"dadosadm.fdb", "adm de servicos"},
          {L"DadosSefaz.fdb", "sefaz de servicos"}},
         {destinos + L"Servicos.exe"}},
        // No product line: the previous section's databases; the last one also goes to the share.
        {L"Orvana_Mais.exe",
         {L"Firebird", L"Firebird_Exe", L"NFe", L"SAT"},
         {{L"CEP.FDB", "cep"},
          {L"DADOSNPV.FDB", "npv"},
          {L"dadosadm.fdb", "adm de servicos"},
          {L"DadosSefaz.fdb", "sefaz de servicos"}},
         {destinos + L"Mais.exe", compartilhamentoLocal + L"Servicos\\Orvana_Mais.exe"}},
    };
    for (const Esperado& esperado : esperados) {
        SCOPED_TRACE(os::ParaUtf8(esperado.nome));
        const auto conteudo = ConteudoDoArquivo(Instalador(esperado.nome));
        // The loose files and the installers' own script.
        for (const wchar_t* solto : {L"GDS32.DLL", L"Instalador_Orvana.exe", L"ProgCenso.exe", L"Config.txt"})
            EXPECT_EQ(conteudo.at(solto), LeBytes(release + solto));
        EXPECT_NE(conteudo.at(L"<roteiro>").find("Path=Orvana3"), std::string::npos);

        // Its manifest lists every other file it carries, with its size and SHA-256.
        std::vector<std::wstring> listados, levados;
        for (const install::EntradaManifesto& entrada : install::LeManifesto(conteudo.at(L"Arquivos\\Manifesto.txt"))) {
            listados.push_back(entrada.sCaminho);
            const std::string& bytes = conteudo.at(entrada.sCaminho);
            EXPECT_EQ(entrada.iTamanho, bytes.size());
            GravaBytes(pasta / L"conferido", bytes);
            EXPECT_EQ(entrada.resumo, os::Sha256DeArquivo(pasta / L"conferido")) << os::ParaUtf8(entrada.sCaminho);
        }
        for (const auto& [nome, bytes] : conteudo)
            if (nome != L"<roteiro>" && nome != L"Arquivos\\Manifesto.txt") levados.push_back(nome);
        std::sort(listados.begin(), listados.end());
        EXPECT_EQ(listados, levados);

        const auto pacote = SemPrefixo(conteudo, L"Arquivos\\");
        std::vector<std::wstring> pastasLevadas;
        for (const std::wstring& nome : Chaves(pacote)) {
            const std::wstring pastaDoItem = nome.substr(0, nome.find(L'\\'));
            if (pastaDoItem != L"BaseVazia" && pastaDoItem != nome &&
                (pastasLevadas.empty() || pastasLevadas.back() != pastaDoItem))
                pastasLevadas.push_back(pastaDoItem);
        }
        EXPECT_EQ(pastasLevadas, esperado.pastas);
        EXPECT_EQ(pacote.at(L"Versão.txt"), LeBytes(arquivos + L"Versão.txt"));
        if (pacote.count(L"NFe\\Esquemas\\nfe.xsd")) {
            EXPECT_EQ(pacote.at(L"NFe\\Esquemas\\nfe.xsd"), "<xsd/>");
        }

        // Only the product's databases: the old database is gone, the folder's other file stays.
        auto baseVazia = SemPrefixo(pacote, L"BaseVazia\\");
        EXPECT_EQ(baseVazia.at(L"Leia-me.txt"), "bases vazias");
        baseVazia.erase(L"Leia-me.txt");
        EXPECT_EQ(baseVazia, esperado.bases);

        const std::string bytes = LeBytes(Instalador(esperado.nome));
        for (const std::wstring& destino : esperado.destinos)
            EXPECT_EQ(LeBytes(destino), bytes) << os::ParaUtf8(destino);
    }
    // Each section's batch file stays, in the code page cmd reads it, its line not echoed.
    const auto batch = os::LeLinhas(sfx + L"_O3_Orvana_Comercio.bat");
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_TRUE(batch[0].starts_with(L"@Empacotador.exe a -ep1 -sfx -ol -sfx -ibck -o+  -x*\\NFe -x*\\BPL_Beta -s -r"))
        << os::ParaUtf8(batch[0]);
    EXPECT_TRUE(os::ArquivoExiste(sfx + L"_O3_Orvana_Mais.bat"));
    // The destinations gathered by a section are its own: nothing of the first reaches the others.
    EXPECT_FALSE(os::ArquivoExiste(compartilhamentoLocal + L"Comercio\\Orvana_Comercio.exe"));
}

TEST_F(Instaladores, UmInstaladorExecutadoDesempacotaOPacote) {
    Configuracao({L"[Orvana.exe]", L"Produto=Comercio", L"remove=\\NFe", L"Copiar=" + destinos + L"Orvana.exe"});
    ASSERT_EQ(Cria(), std::vector<std::wstring>{L"Instaladores criados com sucesso."});

    // Run from where a customer gets it: it extracts silently into "Orvana3" beside itself.
    auto processo = os::Processo::Inicia(L"\"" + destinos + L"Orvana.exe\"", SW_HIDE, destinos);
    ASSERT_TRUE(processo);
    ASSERT_TRUE(processo->Espera(60000));
    EXPECT_EQ(processo->CodigoSaida(), 0u);
    const auto instalado = ArquivosAbaixo(destinos + L"Orvana3");
    EXPECT_EQ(instalado.at(L"Instalador_Orvana.exe"), "programa instalador");
    EXPECT_EQ(instalado.at(L"GDS32.DLL"), "cliente do banco");
    EXPECT_EQ(instalado.at(L"Arquivos\\SAT\\sat.dll"), "sat versao 1");
    EXPECT_EQ(instalado.at(L"Arquivos\\BaseVazia\\DadosNfe.fdb"), "nfe do comercio");
    EXPECT_EQ(instalado.count(L"Arquivos\\NFe\\nfe.dll"), 0u);
    EXPECT_EQ(instalado.size(), ArquivosAbaixo(arquivos).size() - 2 /* NFe */ + 4 /* loose files */);
}

TEST_F(Instaladores, UmInstaladorNovoChegaAoDestinoMesmoComOMesmoTamanhoNoMesmoMinuto) {
    Configuracao({L"[Orvana.exe]", L"Produto=Comercio", L"Copiar=" + destinos + L"Orvana.exe"});
    ASSERT_EQ(Cria(), std::vector<std::wstring>{L"Instaladores criados com sucesso."});
    const std::string primeiro = LeBytes(destinos + L"Orvana.exe");
    // A fix of the same size, packed again within the same minute.
    CriaArquivo(arquivos + L"SAT\\sat.dll", "sat versao 2");
    dialogos.mensagens.clear();
    ASSERT_EQ(Cria(), std::vector<std::wstring>{L"Instaladores criados com sucesso."});
    const std::string segundo = LeBytes(Instalador(L"Orvana.exe"));
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(LeBytes(destinos + L"Orvana.exe"), segundo);
    EXPECT_EQ(ConteudoDoArquivo(destinos + L"Orvana.exe").at(L"Arquivos\\SAT\\sat.dll"), "sat versao 2");
}

TEST_F(Instaladores, ArquivadorQueFalhaParaComMensagemQueNomeiaOInstalador) {
    struct Caso {
        int codigo;
        std::wstring motivo;
    } casos[] = {
        {2, L"Falha ao criar o instalador Orvana_B.exe: o arquivador terminou com o código 2."},
        {0, L"Falha ao criar o instalador Orvana_B.exe: o arquivador não gerou "},
        // The archiver's warning code is accepted, but an archive must still be there.
        {1, L"Falha ao criar o instalador Orvana_B.exe: o arquivador não gerou "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        dialogos.mensagens.clear();
        Configuracao({L"[Orvana_B.exe]", L"Produto=Comercio", L"Copiar=" + destinos + L"B.exe"});
        ArquivadorQueFalha(caso.codigo);
        const auto mensagens = Cria();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(mensagens[0].starts_with(caso.motivo)) << os::ParaUtf8(mensagens[0]);
        EXPECT_NE(mensagens[0].find(sfx + L"_O3_Orvana_B.bat"), std::wstring::npos) << os::ParaUtf8(mensagens[0]);
        EXPECT_FALSE(os::ArquivoExiste(destinos + L"B.exe"));
    }
    // No archiver at all in the folder nor on the search path.
    dialogos.mensagens.clear();
    configuracoes.sArquivador = L"ArquivadorQueNaoExiste.exe";
    const auto mensagens = Cria();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].starts_with(L"Falha ao criar o instalador Orvana_B.exe: o arquivador não foi encontrado"))
        << os::ParaUtf8(mensagens[0]);
}

// Our archiver's exit codes by its own table: 1 is a command line it refused, 2 a packing that
// failed, each named as such; the real program gives both.
TEST_F(Instaladores, CodigosDoNossoArquivadorTemSuasCausas) {
    struct Caso {
        std::wstring argumentos;
        std::wstring causa;
    } casos[] = {
        {L" a -sfx -desconhecida Instaladores\\X.exe \"" + arquivos + L"\"",
         L"o arquivador recusou a linha de comando (código 1)."},
        {L" a -sfx Instaladores\\X.exe \"" + release + L"Pasta Que Nao Existe\"",
         L"o arquivador não conseguiu empacotar (código 2)."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.argumentos));
        dialogos.mensagens.clear();
        const std::wstring batch = sfx + L"_O3_X.bat";
        const auto mensagens = Executa([&](const base::Configuracoes&, release::PainelRelease& painel) {
            release::ExecutaArquivador(painel, {L"Empacotador.exe" + caso.argumentos, batch, sfx, Instalador(L"X.exe"),
                                                L"o instalador X.exe"});
        });
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0], L"Falha ao criar o instalador X.exe: " + caso.causa + L"\r(comando em " + batch + L")");
        EXPECT_FALSE(os::ArquivoExiste(Instalador(L"X.exe")));
    }
}

// Copy destinations listed before the first section or under a blank one go with the next section
// built; a file that ends with a blank section sends nothing to the build share.
TEST_F(Instaladores, DestinosDeSecaoEmBrancoVaoComAProximaENadaAoCompartilhamento) {
    Configuracao({
        L"Copiar=" + destinos + L"Antes.exe",
        L"[Orvana_A.exe]",
        L"Produto=Comercio",
        L"[ ]",
        L"Copiar=" + destinos + L"DoEmBranco.exe",
        L"[Orvana_B.exe]",
        L"Copiar=" + destinos + L"B.exe",
        L"[  ]",
        L"Copiar=" + destinos + L"Ninguem.exe",
    });
    EXPECT_EQ(Cria(), std::vector<std::wstring>{L"Instaladores criados com sucesso."});
    EXPECT_EQ(status.PbPassos2.Max(), 4);
    EXPECT_EQ(ArquivosAbaixo(destinos),
              (std::map<std::wstring, std::string>{{L"Antes.exe", LeBytes(Instalador(L"Orvana_A.exe"))},
                                                   {L"B.exe", LeBytes(Instalador(L"Orvana_B.exe"))},
                                                   {L"DoEmBranco.exe", LeBytes(Instalador(L"Orvana_B.exe"))}}));
    EXPECT_TRUE(ArquivosAbaixo(compartilhamentoLocal).empty());
}

TEST_F(Instaladores, SecaoHostilERecusadaAntesDeQualquerCoisa) {
    const std::wstring prova = pasta / L"executou.txt";
    Configuracao({L"[Orvana.exe]", L"Produto=Servicos", L"Copiar=" + destinos + L"Orvana.exe",
                  L"[Orvana.exe&echo x>\"" + prova + L"\"&rem .exe]", L"Produto=Comercio"});
    const auto mensagens = Cria();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].starts_with(L"_ConfigVersoes.ini, linha 4: ")) << os::ParaUtf8(mensagens[0]);
    EXPECT_NE(mensagens[0].find(L"Nenhum instalador foi criado."), std::wstring::npos);
    EXPECT_FALSE(os::ArquivoExiste(prova));
    EXPECT_FALSE(os::ArquivoExiste(sfx + L"_O3_Orvana.bat"));
    EXPECT_FALSE(os::PastaExiste(sfx + L"Instaladores"));
    EXPECT_FALSE(os::PastaExiste(destinos));
    // The package's databases were not touched either.
    EXPECT_EQ(LeBytes(arquivos + L"BaseVazia\\DadosAntigos.fdb"), "base de uma versao antiga");
    EXPECT_EQ(status.PbPassos2.Position(), 0);
    EXPECT_EQ(status.LbStatus2.Caption(), L"Passo 2");
}

TEST_F(Instaladores, ProdutoSemPastaOuCompartilhamentoAusenteParamAntesDeConstruir) {
    struct Caso {
        std::vector<std::wstring> linhas;
        bool semServidor;
        std::wstring inicio;
    } casos[] = {
        {{L"[A.exe]", L"Produto=Comercio", L"[B.exe]", L"Produto=Industria"},
         false,
         L"_ConfigVersoes.ini, linha 4: o produto \"Industria\" não tem pasta em "},
        // Without any product line the start value "Padrao" counts, and there is no such folder.
        {{L"[A.exe]"}, false, L"_ConfigVersoes.ini, linha 1 (seção sem \"Produto=\"): o produto \"Padrao\""},
        {{L"[A.exe]", L"Produto=Comercio"},
         true,
         L"O servidor de compilação (sServidorCompilacao) não está configurado"},
    };
    for (Caso& caso : casos) {
        SCOPED_TRACE(os::ParaUtf8(caso.inicio));
        dialogos.mensagens.clear();
        configuracoes.sServidorCompilacao = caso.semServidor ? L"" : L"x";
        Configuracao(caso.linhas);
        const auto mensagens = Cria();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_TRUE(mensagens[0].starts_with(caso.inicio)) << os::ParaUtf8(mensagens[0]);
        EXPECT_FALSE(os::PastaExiste(sfx + L"Instaladores"));
    }
}

TEST_F(Instaladores, InstaladorAntigoQueNaoSeApagaParaARodada) {
    Configuracao({L"[Orvana.exe]", L"Produto=Comercio", L"Copiar=" + destinos + L"Orvana.exe"});
    CriaArquivo(Instalador(L"Orvana.exe"), "instalador antigo");
    // Someone runs the old installer: it cannot be deleted while open.
    os::HandleKernel aberto(CreateFileW(Instalador(L"Orvana.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(aberto);
    EXPECT_EQ(Cria(), std::vector<std::wstring>{L"Falha ao deletar " + Instalador(L"Orvana.exe") +
                                                L"\rFaça isso manualmente antes de prosseguir."});
    aberto.reset();
    EXPECT_EQ(LeBytes(Instalador(L"Orvana.exe")), "instalador antigo");
    EXPECT_FALSE(os::ArquivoExiste(destinos + L"Orvana.exe"));
}

TEST_F(Instaladores, ArquivoSemSecoesNaoCriaNadaEDizQueTerminou) {
    Configuracao({L"; nada ainda", L"Produto=Comercio"});
    EXPECT_EQ(Cria(), std::vector<std::wstring>{L"Instaladores criados com sucesso."});
    EXPECT_EQ(status.PbPassos2.Max(), 0);
    EXPECT_FALSE(os::PastaExiste(sfx + L"Instaladores"));
}

TEST_F(Instaladores, SemArquivoDeConfiguracaoOErroEDoSistema) {
    EXPECT_THROW(release::CriarInstaladores(configuracoes, status), os::EOSError);
    EXPECT_TRUE(dialogos.mensagens.empty());
}

TEST_F(Instaladores, LinhaDeComandoLongaVaiPeloBatchSemCorte) {
    // Beyond what a command line started directly may hold here (512), well within cmd's line.
    std::vector<std::wstring> linhas = {L"[Orvana.exe]", L"Produto=Comercio"};
    for (int i = 0; i < 60; ++i) linhas.push_back(L"remove=\\Pasta_Que_Nao_Existe_" + std::to_wstring(i));
    linhas.push_back(L"remove=\\NFe");
    Configuracao(linhas);
    ASSERT_EQ(Cria(), std::vector<std::wstring>{L"Instaladores criados com sucesso."});
    const std::wstring comando = os::LeLinhas(sfx + L"_O3_Orvana.bat").at(0);
    EXPECT_GT(comando.size(), 1500u);
    EXPECT_TRUE(comando.ends_with(L"\"" + release + L"Config.txt\"")) << os::ParaUtf8(comando);
    EXPECT_EQ(ConteudoDoArquivo(Instalador(L"Orvana.exe")).count(L"Arquivos\\NFe\\nfe.dll"), 0u);

    // Past cmd's own limit the installer is refused by name, and nothing is run.
    dialogos.mensagens.clear();
    for (int i = 60; i < 400; ++i) linhas.push_back(L"remove=\\Pasta_Que_Nao_Existe_" + std::to_wstring(i));
    linhas[0] = L"[Longo.exe]";
    Configuracao(linhas);
    const auto mensagens = Cria();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(
        mensagens[0].starts_with(L"Falha ao criar o instalador Longo.exe: a linha de comando do arquivador tem "))
        << os::ParaUtf8(mensagens[0]);
    EXPECT_FALSE(os::ArquivoExiste(sfx + L"_O3_Longo.bat"));
}
