// The configuration table and its file _ConfigVersoes.ini, apart from the file system.
#include <gtest/gtest.h>

#include "install/BplsEspecificas.h"
#include "os/Excecoes.h"
#include "release/ConfigVersoes.h"

namespace {

using release::Campo;
using release::TabelaConfiguracoes;

const std::wstring kCompartilhamento = L"\\\\srv-build\\compilado\\Instalador Orvana3\\";

// A small customer-package table with the cases that matter: a customer whose name begins another
// one's, and a customer with two entries.
const std::wstring_view kBpls[] = {L"ACME\\Orv3Main.bpl", L"ACME_SUL\\Orv3Main.bpl", L"Beta\\Orv3Main.bpl",
                                   L"Beta\\orv3Fiscal.bpl"};

TabelaConfiguracoes Tabela() {
    TabelaConfiguracoes tabela;
    tabela.SetCompartilhamento(kCompartilhamento);
    return tabela;
}

// A row typed as a person would, field by field (typing rules apply).
void Digita(TabelaConfiguracoes& tabela, std::initializer_list<std::pair<Campo, std::wstring>> valores) {
    tabela.Append();
    for (const auto& [campo, texto] : valores) tabela.SetText(static_cast<int>(campo), texto);
    tabela.Post();
}

std::vector<std::wstring> Salva(const TabelaConfiguracoes& tabela) {
    return release::LinhasDoArquivo(tabela.Linhas(), kBpls);
}

TabelaConfiguracoes Carrega(const std::vector<std::wstring>& linhas) {
    TabelaConfiguracoes tabela = Tabela();
    release::CarregaLinhas(tabela, linhas, kBpls);
    return tabela;
}

std::wstring Falha(const std::vector<std::wstring>& linhas, TabelaConfiguracoes& tabela) {
    try {
        release::CarregaLinhas(tabela, linhas, kBpls);
    } catch (const os::Exception& e) {
        return e.Mensagem();
    }
    return L"(sem falha)";
}

TEST(ConfigVersoes, SecaoCompletaNaOrdemDoArquivo) {
    TabelaConfiguracoes tabela = Tabela();
    Digita(tabela, {{Campo::Descricao, L"Orvana Completo.exe"},
                    {Campo::Produto, L"Orvana"},
                    {Campo::NFe, L"n"},
                    {Campo::SAT, L"n"},
                    {Campo::ReInf, L"N"},
                    {Campo::Cupom, L"N"},
                    {Campo::bplEspecifica, L"Beta"},
                    {Campo::CopiarPara1, L"digitado, nunca fica"},
                    {Campo::CopiarPara3, L"D:\\Saida\\Orvana Completo.exe"}});
    const std::vector<std::wstring> esperado = {
        L"[Orvana Completo.exe]",
        L"Produto=Orvana",
        L"Add=\\BaseVazia",
        L"Add=\\Versao_Componentes",
        L"Add=\\CTe",
        L"Add=\\Versao_DLL",
        L"Add=\\Firebird",
        L"Add=\\Firebird_Exe",
        L"Add=\\GNRE",
        L"Add=\\MDFe",
        L"Add=\\NFCe",
        L"Add=\\SAT",  // "n" stays "n" in SAT, and only "N" leaves a folder out
        L"remove=\\NFe",
        L"Add=\\NFSe",
        L"Add=\\Versao_Sistema",
        L"Add=\\OrvBackup",
        L"Add=\\OrvSMS",
        L"Add=\\Sped",
        L"remove=\\ReInf",
        L"remove=\\BPL_ACME",
        L"remove=\\BPL_ACME_SUL",
        L"Add=\\BPL_Beta",  // a customer with two entries: two lines
        L"Add=\\BPL_Beta",
        L"remove=\\Cupom",
        L"Copiar=\\\\srv-build\\compilado\\Instalador Orvana3\\Orvana\\Orvana Completo.exe",
        L"Copiar=",
        L"Copiar=D:\\Saida\\Orvana Completo.exe",
    };
    EXPECT_EQ(Salva(tabela), esperado);
    EXPECT_EQ(tabela.Linhas()[0][Campo::NFe], L"N");
    EXPECT_EQ(tabela.Linhas()[0][Campo::SAT], L"n");
}

TEST(ConfigVersoes, ComATabelaDeClientesReal55LinhasPorSecao) {
    TabelaConfiguracoes tabela = Tabela();
    tabela.Append();  // a new row nobody typed into
    tabela.Post();
    auto linhas = release::LinhasDoArquivo(tabela.Linhas(), install::BplsEspecificas);
    ASSERT_EQ(linhas.size(), 55u);
    EXPECT_EQ(linhas[0], L"[]");
    EXPECT_EQ(linhas[1], L"Produto=");
    for (size_t i = 2; i < 19; ++i) EXPECT_TRUE(linhas[i].starts_with(L"Add=\\")) << linhas[i];
    for (size_t i = 19; i < 51; ++i) EXPECT_TRUE(linhas[i].starts_with(L"remove=\\BPL_")) << linhas[i];
    EXPECT_EQ(linhas[19], L"remove=\\BPL_Agropecuaria_Vale_Verde");
    EXPECT_EQ(linhas[51], L"Add=\\Cupom");
    EXPECT_EQ(linhas[52], L"Copiar=" + kCompartilhamento + L"\\");
}

TEST(ConfigVersoes, LinhasDeClientes) {
    const struct {
        std::wstring bpl;
        std::vector<std::wstring> marcas;  // ACME, ACME_SUL, Beta, Beta
        std::wstring recarregado;          // bplEspecifica after saving and loading
    } casos[] = {
        {L"", {L"remove", L"remove", L"remove", L"remove"}, L""},
        // The exact customer name selects that customer alone, never one whose name it begins.
        {L"ACME", {L"Add", L"remove", L"remove", L"remove"}, L"ACME"},
        {L"ACME_SUL", {L"remove", L"Add", L"remove", L"remove"}, L"ACME_SUL"},
        // Any other text is looked for inside each whole entry, with case; the reload keeps the
        // customer of the last line that says Add.
        {L"Orv3Main", {L"Add", L"Add", L"Add", L"remove"}, L"Beta"},
        {L"orv3Fiscal.bpl", {L"remove", L"remove", L"remove", L"Add"}, L"Beta"},
        {L"acme", {L"remove", L"remove", L"remove", L"remove"}, L""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.bpl);
        TabelaConfiguracoes tabela = Tabela();
        Digita(tabela, {{Campo::Descricao, L"C"}, {Campo::bplEspecifica, caso.bpl}});
        auto linhas = Salva(tabela);
        const wchar_t* clientes[] = {L"ACME", L"ACME_SUL", L"Beta", L"Beta"};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(linhas[19 + i], caso.marcas[i] + L"=\\BPL_" + clientes[i]);
        EXPECT_EQ(Carrega(linhas).Linhas().at(0)[Campo::bplEspecifica], caso.recarregado);
    }
}

TEST(ConfigVersoes, RegraSimNao) {
    const struct {
        std::wstring digitado, guardado;
    } casos[] = {{L"n", L"N"}, {L"N", L"N"}, {L"no", L"N"}, {L"s", L"S"}, {L"", L"S"}, {L"x", L"S"}, {L" n", L"S"}};
    for (const auto& caso : casos) EXPECT_EQ(release::RegraSimNao(caso.digitado), caso.guardado) << caso.digitado;

    // The three fields without the rule keep one character as typed.
    TabelaConfiguracoes tabela = Tabela();
    Digita(tabela, {{Campo::Firebird_Exe, L"xyz"}, {Campo::ReInf, L""}, {Campo::Cte, L"nao"}});
    EXPECT_EQ(tabela.Atual()[Campo::Firebird_Exe], L"x");
    EXPECT_EQ(tabela.Atual()[Campo::ReInf], L"");
    EXPECT_EQ(tabela.Atual()[Campo::Cte], L"N");
}

TEST(ConfigVersoes, LeituraPorTipoDeLinha) {
    const std::wstring quinhentosBrancos(500, L' ');
    auto tabela = Carrega({
        L"; comentário antes da primeira seção",
        L"",
        L"Add=\\BPL_Ninguem",  // a customer selection that matches nothing changes nothing
        L"remove=\\BPL_ACME",
        L"[Pri[mei]ra.exe]",
        L"PRODUTO= Orvana ",  // kept as it is, blanks included
        L"REMOVE=\\sped",     // field names and kinds without regard to case
        L"add=\\cte",
        L"remove=/NFe",  // the character after "remove=" is skipped, whatever it is
        L"Copiar=",      // an empty first destination: the next one lands in CopiarPara1
        L"Copiar=  \\\\outro\\a.exe  ",
        L"Copiar=D:\\b.exe",
        L"Copiar=" + quinhentosBrancos + L"E:\\depois-do-limite.exe",  // beyond 500 characters: empty
        L"Copiar=E:\\c.exe",
        L"Copiar=F:\\quarta.exe",  // all three taken: dropped
        L"Add=\\BPL_Beta ",        // the blank belongs to the name: no such customer
        L"[]",
        L"Add=\\BPL_ACME_SUL",
        L"Copiar=G:\\x.exe",
    });
    ASSERT_EQ(tabela.RecordCount(), 2);
    EXPECT_EQ(tabela.RecNo(), 0);
    EXPECT_FALSE(tabela.EmEdicao());
    const auto& primeira = tabela.Linhas()[0];
    EXPECT_EQ(primeira[Campo::Descricao], L"Primeira.exe");
    EXPECT_EQ(primeira[Campo::Produto], L" Orvana ");
    EXPECT_EQ(primeira[Campo::SPED], L"N");
    EXPECT_EQ(primeira[Campo::Cte], L"S");
    EXPECT_EQ(primeira[Campo::NFe], L"N");
    EXPECT_EQ(primeira[Campo::BaseVazia], L"");  // no line: stays empty
    // The second destination went into CopiarPara1, where the post rule replaced it.
    EXPECT_EQ(primeira[Campo::CopiarPara1], kCompartilhamento + L" Orvana \\Primeira.exe");
    EXPECT_EQ(primeira[Campo::CopiarPara2], L"D:\\b.exe");
    EXPECT_EQ(primeira[Campo::CopiarPara3], L"E:\\c.exe");
    EXPECT_EQ(primeira[Campo::bplEspecifica], L"");

    const auto& segunda = tabela.Linhas()[1];
    EXPECT_EQ(segunda[Campo::Descricao], L"");
    EXPECT_EQ(segunda[Campo::Produto], L"");
    EXPECT_EQ(segunda[Campo::CopiarPara1], kCompartilhamento + L"\\");  // no Produto line
    EXPECT_EQ(segunda[Campo::CopiarPara2], L"");
    EXPECT_EQ(segunda[Campo::bplEspecifica], L"ACME_SUL");
    EXPECT_EQ(Salva(tabela).at(27), L"[]");  // 23 lines plus one per customer entry
}

TEST(ConfigVersoes, LarguraDosCampos) {
    const std::wstring longo(400, L'x');
    auto tabela =
        Carrega({L"[" + longo + L"]", L"Produto=" + longo, L"Copiar=a", L"Copiar=" + longo, L"Add=\\BPL_" + longo});
    const auto& linha = tabela.Linhas().at(0);
    EXPECT_EQ(linha[Campo::Descricao].size(), 50u);
    EXPECT_EQ(linha[Campo::Produto].size(), 50u);
    EXPECT_EQ(linha[Campo::CopiarPara2].size(), 300u);
    EXPECT_EQ(linha[Campo::bplEspecifica], L"");

    TabelaConfiguracoes compartilhamentoLongo;  // the post rule's path is cut too
    compartilhamentoLongo.SetCompartilhamento(L"\\\\" + std::wstring(180, L's') + L"\\");
    release::CarregaLinhas(compartilhamentoLongo, {L"[" + longo + L"]"}, kBpls);
    EXPECT_EQ(compartilhamentoLongo.Atual()[Campo::CopiarPara1].size(), 200u);
}

TEST(ConfigVersoes, LinhasQueFalham) {
    const struct {
        std::vector<std::wstring> linhas;
        std::wstring falha;
        int linhasFicam;
    } casos[] = {
        {{L"Produto=Orvana", L"[A]"}, L"Produto=Orvana", 0},
        {{L"Add=\\NFe"}, L"Add=\\NFe", 0},
        {{L"Copiar=C:\\a.exe"}, L"Copiar=C:\\a.exe", 0},
        {{L"Add=\\BPL_Beta"}, L"Add=\\BPL_Beta", 0},
        {{L"[A]", L"Produto=P", L"[B]", L"Add=\\Inexistente", L"[C]"}, L"Add=\\Inexistente", 2},
        {{L"[A]", L"Add=NFe"}, L"Add=NFe", 1},  // "Fe" names no field
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.falha);
        TabelaConfiguracoes tabela = Tabela();
        EXPECT_EQ(Falha(caso.linhas, tabela), L"Falha ao carregar " + caso.falha);
        EXPECT_EQ(tabela.RecordCount(), caso.linhasFicam);
    }
}

TEST(ConfigVersoes, SalvarECarregarDevolveAMesmaTabela) {
    TabelaConfiguracoes tabela = Tabela();
    Digita(tabela, {{Campo::Descricao, L"Orvana Completo.exe"}, {Campo::Produto, L"Orvana"}});
    Digita(tabela, {{Campo::Descricao, L"Orvana Sem Fiscal.exe"},
                    {Campo::Produto, L"Orvana"},
                    {Campo::NFe, L"n"},
                    {Campo::NFSe, L"N"},
                    {Campo::NFCe, L"n"},
                    {Campo::SAT, L"N"},
                    {Campo::Cte, L"n"},
                    {Campo::MDFe, L"n"},
                    {Campo::GNRE, L"n"},
                    {Campo::ReInf, L"N"}});
    Digita(tabela, {{Campo::Descricao, L"Atacadão.exe"},
                    {Campo::Produto, L"Orvana Atacado"},
                    {Campo::bplEspecifica, L"Beta"},
                    {Campo::CopiarPara2, L"\\\\nas\\Clientes\\Atacadão.exe"},
                    {Campo::CopiarPara3, L"D:\\Cópias\\Atacadão.exe"}});
    Digita(tabela, {{Campo::Descricao, L"ACME.exe"},
                    {Campo::Produto, L"Orvana"},
                    {Campo::bplEspecifica, L"ACME"},
                    {Campo::Firebird, L"n"},
                    {Campo::Firebird_Exe, L"N"},
                    {Campo::BaseVazia, L"n"}});
    Digita(tabela, {{Campo::Descricao, L"Só Sistema.exe"},
                    {Campo::Produto, L"Mínimo"},
                    {Campo::Versao_Componentes, L"n"},
                    {Campo::Versao_DLL, L"n"},
                    {Campo::OrvBackup, L"n"},
                    {Campo::SPED, L"n"},
                    {Campo::OrvSMS, L"n"},
                    {Campo::Cupom, L"n"}});
    Digita(tabela, {{Campo::Descricao, L"Atualização.exe"},
                    {Campo::Produto, L"Orvana"},
                    {Campo::Versao_Sistema, L"S"},
                    {Campo::BaseVazia, L"N"},
                    {Campo::CopiarPara2, L"E:\\x.exe"}});
    ASSERT_EQ(tabela.RecordCount(), 6);

    auto arquivo = Salva(tabela);
    ASSERT_EQ(arquivo.size(), 6u * 27u);
    auto relida = Carrega(arquivo);
    // Every flag was typed (the rule gives S or N) or comes back as S from its "Add" line.
    ASSERT_EQ(relida.RecordCount(), 6);
    for (int i = 0; i < 6; ++i) {
        release::Configuracao esperada = tabela.Linhas()[static_cast<size_t>(i)];
        for (size_t c = 0; c < release::kQuantidadeCampos; ++c) {
            auto campo = static_cast<Campo>(c);
            if (release::Definicao(campo).largura == 1 && esperada[campo].empty()) esperada.Define(campo, L"S");
        }
        EXPECT_EQ(relida.Linhas()[static_cast<size_t>(i)], esperada) << "linha " << i + 1;
    }
    EXPECT_EQ(Salva(relida), arquivo);
}

TEST(ConfigVersoes, TabelaComoConjuntoDeDados) {
    TabelaConfiguracoes tabela = Tabela();
    Digita(tabela, {{Campo::Descricao, L"A"}, {Campo::Produto, L"P"}});
    Digita(tabela, {{Campo::Descricao, L"B"}});

    // An edit cancelled comes back; one posted by moving away runs the post rule.
    tabela.Move(0);
    tabela.SetText(static_cast<int>(Campo::Descricao), L"A2");
    EXPECT_TRUE(tabela.EmEdicao());
    tabela.Cancel();
    EXPECT_EQ(tabela.Atual()[Campo::Descricao], L"A");
    tabela.SetText(static_cast<int>(Campo::Produto), L"Q");
    tabela.Move(1);
    EXPECT_EQ(tabela.Linhas()[0][Campo::CopiarPara1], kCompartilhamento + L"Q\\A");

    // A row inserted before the current one and cancelled goes away.
    tabela.Insert();
    EXPECT_EQ(tabela.RecNo(), 1);
    EXPECT_EQ(tabela.RecordCount(), 3);
    tabela.Cancel();
    EXPECT_EQ(tabela.RecordCount(), 2);
    EXPECT_EQ(tabela.Atual()[Campo::Descricao], L"B");

    tabela.Delete();
    ASSERT_EQ(tabela.RecordCount(), 1);
    EXPECT_EQ(tabela.RecNo(), 0);
    tabela.Delete();
    EXPECT_EQ(tabela.RecNo(), -1);
    EXPECT_THROW(tabela.SetText(0, L"x"), os::Exception);

    // Without a build share the post rule leaves CopiarPara1 as it is.
    TabelaConfiguracoes semServidor;
    semServidor.Append();
    semServidor.SetText(static_cast<int>(Campo::CopiarPara1), L"C:\\a.exe");
    semServidor.Post();
    EXPECT_EQ(semServidor.Atual()[Campo::CopiarPara1], L"C:\\a.exe");
}

TEST(ConfigVersoes, SalvarRecusaOQueNaoPodeGravar) {
    try {
        release::VerificaCompartilhamento(L"");
        ADD_FAILURE() << "aceitou";
    } catch (const os::Exception& e) {
        EXPECT_NE(e.Mensagem().find(L"sServidorCompilacao"), std::wstring::npos);
    }
    EXPECT_NO_THROW(release::VerificaCompartilhamento(kCompartilhamento));

    TabelaConfiguracoes tabela = Tabela();
    Digita(tabela, {{Campo::Descricao, L"Ação.exe"}});
    Digita(tabela, {{Campo::Descricao, L"B"}, {Campo::CopiarPara3, L"D:\\Łódź.exe"}});
    auto latin1 = [](const std::wstring& texto) {
        return std::all_of(texto.begin(), texto.end(), [](wchar_t c) { return c <= 0xFF; });
    };
    // Row by row, and within a row in the order asked for.
    const std::vector<Campo> ordem = {Campo::Descricao, Campo::CopiarPara3};
    EXPECT_EQ(release::ValorForaDaPaginaDeCodigo(tabela.Linhas(), ordem, latin1),
              (release::ValorForaDaPagina{1, Campo::CopiarPara3}));
    tabela.Move(1);
    tabela.SetText(static_cast<int>(Campo::Descricao), L"Ł");
    EXPECT_EQ(release::ValorForaDaPaginaDeCodigo(tabela.Linhas(), ordem, latin1),
              (release::ValorForaDaPagina{1, Campo::Descricao}));
    tabela.SetText(static_cast<int>(Campo::Descricao), L"B");
    tabela.SetText(static_cast<int>(Campo::CopiarPara3), L"D:\\Lodz.exe");
    EXPECT_EQ(release::ValorForaDaPaginaDeCodigo(tabela.Linhas(), ordem, latin1), std::nullopt);
}

}  // namespace
