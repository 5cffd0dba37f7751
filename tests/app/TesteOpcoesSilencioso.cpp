#include <gtest/gtest.h>

#include "app/OpcoesSilencioso.h"
#include "os/Excecoes.h"

namespace {

TEST(OpcoesSilencioso, OpcoesAceitas) {
    const app::OpcoesSilencioso o =
        app::InterpretaOpcoesSilencioso({L"-tipo=ATUALIZACAO", L"-Firebird=Nao", L"-Pasta=C:\\Meus Sistemas\\Norvik",
                                    L"-Backup=D:\\Copias", L"-Modulos=NFe, cte ,ReInf", L"-ApenasDependencias=CTe",
                                    L"-SomentePacotes", L"-Registro=C:\\a=b.log", L"-limiteprograma=86400"});
    EXPECT_FALSE(o.bAjuda);
    EXPECT_EQ(o.tipo, install::TipoDoPedido::Atualizacao);
    EXPECT_EQ(o.bFirebird, false);
    EXPECT_EQ(o.sPasta, L"C:\\Meus Sistemas\\Norvik");
    EXPECT_EQ(o.sBackup, L"D:\\Copias");
    EXPECT_FALSE(o.sBanco);
    ASSERT_TRUE(o.modulos);
    EXPECT_EQ(*o.modulos, (std::vector<std::wstring>{L"NFe", L"cte", L"ReInf"}));
    EXPECT_EQ(o.apenasDependencias, std::vector<std::wstring>{L"CTe"});
    EXPECT_TRUE(o.bSomentePacotes);
    // Only the first "=" separates the name: the rest is the value.
    EXPECT_EQ(o.sRegistro, L"C:\\a=b.log");
    EXPECT_EQ(o.iLimitePrograma, 86400);

    // Nothing given: the wizard's own defaults stand.
    const app::OpcoesSilencioso vazio = app::InterpretaOpcoesSilencioso({});
    EXPECT_FALSE(vazio.tipo || vazio.bFirebird || vazio.sPasta || vazio.modulos || vazio.bSomentePacotes);
    EXPECT_EQ(vazio.iLimitePrograma, 1800);
    EXPECT_EQ(app::InterpretaOpcoesSilencioso({L"-LimitePrograma=1"}).iLimitePrograma, 1);
    // An empty module list chooses none; it is not the same as no list.
    EXPECT_EQ(app::InterpretaOpcoesSilencioso({L"-Modulos="}).modulos, std::vector<std::wstring>{});
    EXPECT_EQ(app::InterpretaOpcoesSilencioso({L"-Tipo=NovaEstacao", L"-Banco=srv/3060:D:\\dadosadm.fdb"}).tipo, install::TipoDoPedido::NovaEstacao);
    EXPECT_TRUE(app::InterpretaOpcoesSilencioso({L"-Tipo=Primeira", L"-?"}).bAjuda);
    // The restore: the last run (no value) or a run folder, with the system and backup folders.
    EXPECT_EQ(app::InterpretaOpcoesSilencioso({L"-Restaurar", L"-Pasta=C:\\N"}).sRestaurar, L"");
    const app::OpcoesSilencioso restaura = app::InterpretaOpcoesSilencioso(
        {L"-restaurar=C:\\N\\Backup\\2024_03_10_12_00", L"-Backup=D:\\C", L"-Registro=r.log"});
    EXPECT_EQ(restaura.sRestaurar, L"C:\\N\\Backup\\2024_03_10_12_00");
    EXPECT_FALSE(vazio.sRestaurar);
}

TEST(OpcoesSilencioso, OpcoesRecusadasNomeiamOArgumento) {
    const std::vector<std::vector<std::wstring>> casos = {
        {L"-Cor=azul"},      // unknown
        {L"Tipo=Primeira"},  // no hyphen
        {L"-Tipo=Quarta"},   // unknown type
        {L"-Tipo"},          // no value
        {L"-Firebird=talvez"},
        {L"-Pasta="},  // empty folder
        {L"-Pasta=  "},
        {L"-SomentePacotes=Sim"},  // a value where none belongs
        {L"-ApenasDependencias="},
        {L"-Tipo=Primeira", L"-tipo=Atualizacao"},  // twice
        {L"-"},
        // The limit: whole seconds, at least one, at most a day.
        {L"-LimitePrograma=0"},
        {L"-LimitePrograma=86401"},
        {L"-LimitePrograma=99999999999"},
        {L"-LimitePrograma=-5"},
        {L"-LimitePrograma=1,5"},
        {L"-LimitePrograma="},
        // A restore takes no installation choice.
        {L"-Restaurar=  "},
        {L"-Restaurar", L"-Tipo=Atualizacao"},
        {L"-Restaurar", L"-Modulos=NFe"},
        {L"-Restaurar", L"-LimitePrograma=60"},
    };
    for (const auto& argumentos : casos) {
        try {
            app::InterpretaOpcoesSilencioso(argumentos);
            ADD_FAILURE() << "aceitou " << argumentos.size() << " argumento(s)";
        } catch (const os::Exception& erro) {
            EXPECT_NE(erro.Mensagem().find(L"\"" + argumentos.back() + L"\""), std::wstring::npos);
        }
    }
}

TEST(OpcoesSilencioso, UsoNomeiaCadaOpcaoEOsCodigosDeSaida) {
    const std::wstring uso = app::UsoDoModoSilencioso();
    for (const wchar_t* opcao :
         {L"-Tipo=", L"-Firebird=", L"-Pasta=", L"-Backup=", L"-Banco=", L"-Modulos=", L"-ApenasDependencias=",
          L"-SomentePacotes", L"-Registro=", L"-LimitePrograma=", L"-?"})
        EXPECT_NE(uso.find(opcao), std::wstring::npos) << std::string(opcao, opcao + wcslen(opcao));
    for (const wchar_t* codigo : {L"0 concluído", L"4 opção inválida", L"5 escolha recusada", L"6 um passo"})
        EXPECT_NE(uso.find(codigo), std::wstring::npos);
}

// The keys are the table's, in its order, as the usage and the message for an unknown key show them.
TEST(OpcoesSilencioso, ChavesDosModulosNaOrdemDaTabela) {
    EXPECT_EQ(app::ChavesDosModulos(L", ", L" e "), L"NFe, GNRE, NFCe, SAT, NFSe, CTe, MDFe e ReInf");
    EXPECT_NE(app::UsoDoModoSilencioso().find(L"\r\n  -Modulos=NFe,GNRE,NFCe,SAT,NFSe,CTe,MDFe,ReInf  módulos fiscais a "
                                         L"instalar/atualizar\r\n"),
              std::wstring::npos);
}

}  // namespace
