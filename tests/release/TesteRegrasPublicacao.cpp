// The archiver's command lines, batch names and scripts, and the plan of the installers read from
// _ConfigVersoes.ini, apart from the file system.
#include <gtest/gtest.h>

#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "release/PlanoInstaladores.h"
#include "release/RegrasArquivador.h"
#include "release/ConfigVersoes.h"

using namespace release;

namespace {

// Checks the publishing rules that work on strings alone. It covers filling the archiver's command
// template for installers, update archives and the Default archive, and naming the archiver and
// reading its exit codes. It also covers the batch names, the names allowed on a command line, the
// SFX script of the update archives, and how PlanejaInstaladores turns the ini lines into planned
// installer sections. kRelease is the release folder the commands are built from. Falha runs the
// planner and gives back the text of its refusal so the tests can search it.
const std::wstring kRelease = L"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\";
// The loose items expected after the archive name in every installer command: the Arquivos folder
// and four files of the release folder, each after a blank and quoted because the folder name
// holds a space.
const std::wstring kSoltos =
    L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Arquivos\""
    L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\GDS32.DLL\""
    L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Instalador_Orvana.exe\""
    L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\ProgCenso.exe\""
    L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Config.txt\"";

// Only os::Exception is caught, so any other exception still ends the test; a plan that succeeds
// yields "(sem falha)", which then fails the message searches instead of passing silently.
std::wstring Falha(const std::vector<std::wstring>& linhas) {
    try {
        PlanejaInstaladores(linhas);
    } catch (const os::Exception& erro) {
        return erro.Mensagem();
    }
    return L"(sem falha)";
}

}  // namespace

TEST(ComandosArquivador, Instalador) {
    // With true the template carries the #Remove# slot for the exclusions; the slot keeps its
    // blank before it, and the exclusions bring their own, which is where the two blanks come
    // from.
    const std::wstring modelo = ModeloComando(ArquivadorNoComando(L"WinRar.exe"), true);
    struct Caso {
        std::wstring exclusoes, esperado;
    } casos[] = {
        // No exclusion: two blanks between -o+ and -s.
        {L"",
         L"WinRar.exe a -ep1 -sfx -ol -sfx -ibck -o+  -s -r -z\"Config.txt\" -iimg\"norvik.bmp\" "
         L"-iicon\"Icone.ico\" Instaladores\\Orvana.exe" +
             kSoltos},
        {L" -x*\\NFe -x*\\BPL_ACME",
         L"WinRar.exe a -ep1 -sfx -ol -sfx -ibck -o+  -x*\\NFe -x*\\BPL_ACME -s -r "
         L"-z\"Config.txt\" -iimg\"norvik.bmp\" -iicon\"Icone.ico\" Instaladores\\Orvana.exe" +
             kSoltos},
    };
    // Each case fills #nome# with "Instaladores\\" plus the installer name, puts the exclusions in
    // as given, and appends the loose items built from kRelease.
    for (const Caso& caso : casos)
        EXPECT_EQ(ComandoInstalador(modelo, L"Orvana.exe", caso.exclusoes, kRelease), caso.esperado);
}

TEST(ComandosArquivador, ArquivosDeAtualizacao) {
    // With false there is no exclusion slot, so -o+ and -s are one blank apart, unlike the
    // installer template.
    const std::wstring modelo = ModeloComando(ArquivadorNoComando(L"Empacotador.exe"), false);
    // The update archive is named by the folder alone, and the folder goes in whole and quoted
    // with its trailing backslash, kRelease + "Arquivos\\" + "NFe" + "\\".
    EXPECT_EQ(ComandoArquivoAtualizacao(modelo, kRelease + L"Arquivos\\", L"NFe"),
              L"Empacotador.exe a -ep1 -sfx -ol -sfx -ibck -o+ -s -r -z\"Config.txt\" -iimg\"norvik.bmp\" "
              L"-iicon\"Icone.ico\" NFe \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Arquivos\\NFe\\\"");
    // The Default archive lists loose files of the release folder only: no Arquivos folder, and
    // Versao.txt where installers get Config.txt.
    EXPECT_EQ(ComandoDefault(modelo, kRelease),
              L"Empacotador.exe a -ep1 -sfx -ol -sfx -ibck -o+ -s -r -z\"Config.txt\" -iimg\"norvik.bmp\" "
              L"-iicon\"Icone.ico\" Default \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\GDS32.DLL\""
              L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Instalador_Orvana.exe\""
              L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\ProgCenso.exe\""
              L" \"X:\\Fontes\\Satelites\\Norvik\\Instalador Orvana\\Versao.txt\"");
}

TEST(ComandosArquivador, MarcadoresEmQualquerCaixaENuncaNosCaminhos) {
    // Every occurrence, whatever the case; a folder that looks like a placeholder stays as it is.
    EXPECT_EQ(ComandoInstalador(L"A #nome# #Remove# #NOME#", L"X.exe", L" -x*\\Y", L"C:\\#NOME#\\"),
              L"A Instaladores\\X.exe  -x*\\Y Instaladores\\X.exe \"C:\\#NOME#\\Arquivos\" \"C:\\#NOME#\\GDS32.DLL\""
              L" \"C:\\#NOME#\\Instalador_Orvana.exe\" \"C:\\#NOME#\\ProgCenso.exe\" \"C:\\#NOME#\\Config.txt\"");
    EXPECT_EQ(SubstituiTodos(L"aXbxc", L"x", L"xx"), L"axxbxxc");  // what it puts in is not searched again
    // Matching ignores letter case, so "#Nome#" takes out both "#NOME#" and "#nome#", and
    // replacing them with nothing leaves an empty string.
    EXPECT_EQ(SubstituiTodos(L"#NOME##nome#", L"#Nome#", L""), L"");
}

TEST(ComandosArquivador, NomeDoArquivador) {
    // A bare program name goes into the command unchanged.
    EXPECT_EQ(ArquivadorNoComando(L"WinRar.exe"), L"WinRar.exe");
    // A path with a blank is quoted so the command line keeps it as one token.
    EXPECT_EQ(ArquivadorNoComando(L"C:\\Program Files\\Arq\\Arq.exe"), L"\"C:\\Program Files\\Arq\\Arq.exe\"");
    // Refused, each with an os::Exception: empty text, the shell operators &, |, > and ^, a lone
    // quote, and a %...% variable; the failure message prints the input as UTF-8.
    for (const wchar_t* recusado : {L"", L"a.exe & calc", L"a.exe|b", L"\"a.exe", L"%COMSPEC%", L"a>b", L"a^b"})
        EXPECT_THROW(ArquivadorNoComando(recusado), os::Exception) << os::ParaUtf8(recusado);
}

// Our archiver is known by the program the command starts, whatever its folder and letter case;
// its 1 is a refused command line, the outside archiver's 1 a warning with an archive made.
TEST(ComandosArquivador, CodigosDeSaidaPelaTabelaDeCadaArquivador) {
    const std::wstring nosso = ModeloComando(ArquivadorNoComando(L"Empacotador.exe"), false);
    // The template built from Empacotador.exe must be recognised as our own archiver.
    EXPECT_EQ(ArquivadorDoComando(nosso), TipoArquivador::Empacotador);
    // Only the program's file name counts: no folder, an optional .exe, any case, a quoted path
    // with blanks, and a program with no arguments all match.
    for (const wchar_t* comando : {L"EMPACOTADOR a x", L"\"C:\\Meus Programas\\empacotador.exe\" a x",
                                   L"D:\\Arq\\Empacotador a x", L"Empacotador.exe"})
        EXPECT_EQ(ArquivadorDoComando(comando), TipoArquivador::Empacotador) << os::ParaUtf8(comando);
    // External when the name only looks alike, as Empacotador2, when Empacotador is a folder or a
    // quoted folder and the program is Rar.exe, and for an empty command.
    for (const wchar_t* comando : {L"WinRar.exe a x", L"Empacotador2.exe a x", L"\"arquivador sai=1.exe\" a",
                                   L"C:\\Empacotador\\Rar.exe a", L"\"C:\\Empacotador.exe\\Rar.exe\" a", L""})
        EXPECT_EQ(ArquivadorDoComando(comando), TipoArquivador::Externo) << os::ParaUtf8(comando);

    struct Caso {
        TipoArquivador tipo;
        int codigo;
        std::wstring causa;  // empty: an archive should be there
    } casos[] = {
        {TipoArquivador::Empacotador, 0, L""},
        {TipoArquivador::Empacotador, 1, L"o arquivador recusou a linha de comando (código 1)"},
        {TipoArquivador::Empacotador, 2, L"o arquivador não conseguiu empacotar (código 2)"},
        {TipoArquivador::Empacotador, 3, L"o arquivador terminou com o código 3"},
        {TipoArquivador::Externo, 0, L""},
        {TipoArquivador::Externo, 1, L""},
        {TipoArquivador::Externo, 2, L"o arquivador terminou com o código 2"},
        {TipoArquivador::Externo, -1073741819, L"o arquivador terminou com o código -1073741819"},
    };
    // For our archiver 0 is success, 1 and 2 have their own causes and other codes the generic
    // one; for the external one 0 and 1 both give an empty cause, and any other code, negative
    // ones too, gives the generic cause with the signed number.
    for (const Caso& caso : casos)
        EXPECT_EQ(CausaDoCodigo(caso.tipo, caso.codigo), caso.causa)
            << static_cast<int>(caso.tipo) << " " << caso.codigo;
}

TEST(ComandosArquivador, NomesDosBatches) {
    // Every ".exe" is taken out in any case, wherever it stands, and the rest is wrapped in "_O3_"
    // and ".bat": "x.exex" loses its middle ".exe" and becomes "_O3_xx.bat", and "a.exe.Exe" loses
    // both.
    const std::pair<std::wstring, std::wstring> casos[] = {
        {L"Orvana.exe", L"_O3_Orvana.bat"}, {L"Orvana.EXE", L"_O3_Orvana.bat"},
        {L"Orvana", L"_O3_Orvana.bat"},     {L"a.exe.Exe", L"_O3_a.bat"},
        {L"x.exex", L"_O3_xx.bat"},         {L"Orvana_NFe-2.exe", L"_O3_Orvana_NFe-2.bat"},
    };
    for (const auto& [secao, batch] : casos) EXPECT_EQ(NomeBatchInstalador(secao), batch) << os::ParaUtf8(secao);
}

TEST(ComandosArquivador, NomesSimples) {
    // Letters, digits, underscore, hyphen and a dot between parts pass; device names pass only
    // when they are longer words, as CONSOLE or com10.
    for (const wchar_t* aceito :
         {L"Orvana.exe", L"Orvana_NFe-2.exe", L"BPL_ACME", L"a", L"Versao_DLL", L"CONSOLE.exe", L"com10.exe"})
        EXPECT_TRUE(NomeSimples(aceito)) << os::ParaUtf8(aceito);
    // Refused: empty text, a blank or tab, shell, quote and path characters, a drive prefix, an
    // accented letter, "." and "..", a trailing dot, a bare extension, and device names alone or
    // with an extension in any case.
    for (const wchar_t* recusado : {L"",
                                    L"Orvana Plus.exe",
                                    L"a&calc.exe",
                                    L"..",
                                    L".",
                                    L"a.",
                                    L"x\\y",
                                    L"..\\x",
                                    L"Orvana.exe\"",
                                    L"%TEMP%.exe",
                                    L"Versão.exe",
                                    L"NUL",
                                    L"con.exe",
                                    L"Com1.exe",
                                    L"LPT9",
                                    L"a\tb",
                                    L"a;b",
                                    L"a(b)",
                                    L"C:x",
                                    L".exe"})
        EXPECT_FALSE(NomeSimples(recusado)) << os::ParaUtf8(recusado);
}

TEST(ComandosArquivador, RoteiroDasAtualizacoes) {
    // The script placed as the SFX comment; its third line is the folder the update unpacks into,
    // under .\\AtuaOrvAuto\\Arquivos\\.
    const std::vector<std::wstring> esperado = {L";O comentário abaixo contém comando de sequência SFX",
                                                L"",
                                                L"Path=.\\AtuaOrvAuto\\Arquivos\\NFe",
                                                L"Silent=1",
                                                L"Overwrite=1",
                                                L"Title=Instalação Orvana3",
                                                L"Text",
                                                L"{",
                                                L"Instalação Orvana3",
                                                L"}"};
    EXPECT_EQ(RoteiroAtualizacao(L"NFe"), esperado);
    // With no folder name the path stops at .\\AtuaOrvAuto, without the Arquivos part.
    EXPECT_EQ(RoteiroAtualizacao(L"")[2], L"Path=.\\AtuaOrvAuto");
    // The comparison keeps letter case: only these exact spellings are skipped, so Firebird_Exe,
    // basevazia and FIREBIRD still get an update archive.
    for (const wchar_t* pulada : {L"BaseVazia", L"Firebird", L"Firebird_exe"})
        EXPECT_TRUE(PastaSemArquivoAtualizacao(pulada));
    for (const wchar_t* feita : {L"Firebird_Exe", L"basevazia", L"FIREBIRD", L"NFe"})
        EXPECT_FALSE(PastaSemArquivoAtualizacao(feita));
}

TEST(PlanoInstaladores, SecoesProdutosExclusoesEDestinos) {
    // Section lines are numbered from 1. A remove line in any case adds " -x*\\" plus its text
    // after the backslash to the exclusions and the bare name to nomesExcluidos. Copiar values are
    // trimmed, and a product carries over to later sections until another product line replaces
    // it.
    const auto secoes = PlanejaInstaladores({
        L"Produto=Antes",         // 1: before any section: counts for the first one
        L"Copiar=C:\\Antes.exe",  // 2: so does a destination, first in its list
        L"[Primeiro.exe]",        // 3
        L"remove=\\NFe",          // 4
        L"Add=\\SAT",             // 5: Add changes nothing here
        L"REMOVE=\\BPL_ACME",     // 6: customer lines exclude too, any case
        L"Copiar=  D:\\Um\\Primeiro.exe  ",
        L"Copiar=",               // 8: empty: no destination
        L"[   ]",                 // 9: blank: counted, not built
        L"Copiar=D:\\Vazio.exe",  // 10: a blank section's destinations wait for the next built
        L"Produto=Servicos",      // 11: but its product counts
        L"[Segundo.exe]",         // 12
        L"; comentário",
        L"[Terceiro.exe]",    // 14
        L"produto=Comercio",  // 15
        L"Copiar=E:\\T.exe",
    });
    // Four sections, because the blank one is kept in the plan, with its line, although nothing is
    // built from it.
    ASSERT_EQ(secoes.size(), 4u);
    EXPECT_EQ(secoes[0].sNome, L"Primeiro.exe");
    EXPECT_EQ(secoes[0].iLinha, 3u);
    EXPECT_EQ(secoes[0].sExclusoes, L" -x*\\NFe -x*\\BPL_ACME");
    EXPECT_EQ(secoes[0].nomesExcluidos, (std::vector<std::wstring>{L"NFe", L"BPL_ACME"}));
    EXPECT_EQ(secoes[0].destinos, (std::vector<std::wstring>{L"C:\\Antes.exe", L"D:\\Um\\Primeiro.exe"}));
    EXPECT_EQ(secoes[0].sProduto, L"Antes");
    EXPECT_EQ(secoes[0].iLinhaProduto, 1u);

    EXPECT_EQ(secoes[1].sNome, L"");
    EXPECT_EQ(secoes[1].iLinha, 9u);
    EXPECT_TRUE(secoes[1].destinos.empty());

    EXPECT_EQ(secoes[2].sNome, L"Segundo.exe");
    EXPECT_EQ(secoes[2].sExclusoes, L"");
    // Segundo receives the destination listed under the blank section before it.
    EXPECT_EQ(secoes[2].destinos, std::vector<std::wstring>{L"D:\\Vazio.exe"});
    EXPECT_EQ(secoes[2].sProduto, L"Servicos");  // carried over from the blank section
    EXPECT_EQ(secoes[2].iLinhaProduto, 11u);

    EXPECT_EQ(secoes[3].sProduto, L"Comercio");
    EXPECT_EQ(secoes[3].destinos, std::vector<std::wstring>{L"E:\\T.exe"});
    // Only the file's last section goes to the build share.
    for (size_t i = 0; i < secoes.size(); ++i) EXPECT_EQ(secoes[i].bVaiAoCompartilhamento, i == 3) << i;

    // Without any product line the start value counts.
    EXPECT_EQ(PlanejaInstaladores({L"[A.exe]"})[0].sProduto, kProdutoInicial);
    // Zero marks a product that came from no line.
    EXPECT_EQ(PlanejaInstaladores({L"[A.exe]"})[0].iLinhaProduto, 0u);
    // Without a section header the plan is empty, whatever product or remove lines come first.
    EXPECT_TRUE(PlanejaInstaladores({L"Produto=X", L"remove=\\NFe"}).empty());
}

// A file that ends with a blank section sends no installer to the build share: the last built one
// takes its destinations as any other, and what the blank section lists is used by nobody.
TEST(PlanoInstaladores, ArquivoQueTerminaEmSecaoEmBrancoNaoVaiAoCompartilhamento) {
    const auto secoes = PlanejaInstaladores({
        L"[A.exe]",
        L"Copiar=D:\\A.exe",
        L"[B.exe]",
        L"Copiar=D:\\B.exe",
        L"[ ]",
        L"Produto=Servicos",
        L"Copiar=D:\\Ninguem.exe",
    });
    ASSERT_EQ(secoes.size(), 3u);
    // B keeps only its own destination; the one under the blank section goes to no one.
    EXPECT_EQ(secoes[1].destinos, std::vector<std::wstring>{L"D:\\B.exe"});
    for (const SecaoInstalador& secao : secoes) EXPECT_FALSE(secao.bVaiAoCompartilhamento) << secao.iLinha;
    // The blank section keeps none of the destinations listed under it.
    EXPECT_TRUE(secoes[2].destinos.empty());
}

TEST(PlanoInstaladores, ArquivoSalvoPeloConfigurador) {
    // What the table's "Salvar" writes: the exclusions are the folders flagged "N" and every
    // customer but the chosen one, in the file's order.
    const std::wstring_view bpls[] = {L"ACME\\Orv3Main.bpl", L"Beta\\Orv3Main.bpl", L"Beta\\orv3Fiscal.bpl"};
    release::Configuracao linha;
    linha.Define(release::Campo::Descricao, L"Orvana_Beta.exe");
    linha.Define(release::Campo::Produto, L"Comercio");
    linha.Define(release::Campo::NFe, L"N");
    linha.Define(release::Campo::Firebird_Exe, L"N");
    linha.Define(release::Campo::Cupom, L"N");
    linha.Define(release::Campo::bplEspecifica, L"Beta");
    linha.Define(release::Campo::CopiarPara1, L"\\\\srv\\compilado\\Instalador Orvana3\\Comercio\\Orvana_Beta.exe");
    // LinhasDoArquivo writes the row as ini lines and the planner reads them back, so both sides
    // of the format are checked together.
    const auto secoes = PlanejaInstaladores(release::LinhasDoArquivo({linha}, bpls));
    ASSERT_EQ(secoes.size(), 1u);
    // Firebird_Exe comes before NFe though it was set after it, so the order comes from
    // LinhasDoArquivo, not from the Define calls; Beta, the chosen customer, is not excluded.
    EXPECT_EQ(secoes[0].sExclusoes, L" -x*\\Firebird_Exe -x*\\NFe -x*\\BPL_ACME -x*\\Cupom");
    EXPECT_EQ(secoes[0].sProduto, L"Comercio");
    EXPECT_EQ(secoes[0].destinos,
              std::vector<std::wstring>{L"\\\\srv\\compilado\\Instalador Orvana3\\Comercio\\Orvana_Beta.exe"});
}

TEST(PlanoInstaladores, NomesQueIriamParaALinhaDeComandoSaoRecusadosPelaLinha) {
    // Each case gives the lines and the part of the message that must cite the file and the
    // 1-based line; the first also expects the line quoted whole.
    struct Caso {
        std::vector<std::wstring> linhas;
        std::wstring linhaCitada;
    } casos[] = {
        {{L"[A.exe]", L"[Orvana.exe & del /q C:\\*]"}, L"linha 2: \"[Orvana.exe & del /q C:\\*]\""},
        {{L"[Orvana Plus.exe]"}, L"linha 1:"},
        {{L"[..\\..\\Windows\\x.exe]"}, L"linha 1:"},
        {{L"[A.exe]", L"Produto=..\\..\\Windows"}, L"linha 2:"},
        {{L"[A.exe]", L"Produto="}, L"linha 2:"},
        {{L"[A.exe]", L"Produto=Comercio "}, L"linha 2:"},
        {{L"[A.exe]", L"x", L"remove=\\NFe\" & calc"}, L"linha 3:"},
        {{L"[A.exe]", L"remove=NFe"}, L"linha 2:"},  // the backslash is part of the form
        {{L"[A.exe]", L"remove=\\..\\Arquivos"}, L"linha 2:"},
        {{L"remove=\\BPL_A B"}, L"linha 1:"},  // even before the first section
    };
    // Every refusal must also say that no installer was created, so one bad line stops the whole
    // plan.
    for (const Caso& caso : casos) {
        const std::wstring mensagem = Falha(caso.linhas);
        EXPECT_NE(mensagem.find(L"_ConfigVersoes.ini, " + caso.linhaCitada), std::wstring::npos)
            << os::ParaUtf8(mensagem);
        EXPECT_NE(mensagem.find(L"Nenhum instalador foi criado."), std::wstring::npos) << os::ParaUtf8(mensagem);
    }
}
