// The unattended options over what a package offers: the request they make, or why they are refused,
// as the wizard would refuse them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/OpcoesSilencioso.h"
#include "app/PedidoSilencioso.h"
#include "install/PainelMotor.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"

namespace {

// The date-time stamp passed to every PedidoDasOpcoes call; the first case checks that the request
// keeps it unchanged as sDataHora.
const std::wstring kCarimbo = L"2024_03_10_12_00";

// Finds a module's position in install::kModulosFiscais by its option key, compared exactly, so
// the cases can index the offer's and the request's module arrays the same way.
size_t Indice(const wchar_t* chave) {
    for (size_t i = 0; i < install::kModulosFiscais.size(); ++i)
        if (std::wstring(install::kModulosFiscais[i].chaveOpcao) == chave) return i;
    // An unknown key throws before any case runs, so a key missing from the table fails the whole
    // test instead of indexing the wrong module.
    throw std::invalid_argument("chave de módulo desconhecida");
}

// Every part in the package; each module in another version than the installed one.
install::OfertaDoPacote Completa() {
    // Each case's oferta function changes only the part it is about, such as bFirebird, bSistema,
    // bTipoFixo or bNoPacote, starting from this full offer.
    install::OfertaDoPacote oferta;
    oferta.sPacote = L"C:\\Instalador\\Arquivos\\";
    oferta.sPrograma = L"C:\\Instalador\\";
    oferta.bSistema = oferta.bFirebird = oferta.bAlgumModulo = true;
    for (install::ModuloOfertado& modulo : oferta.modulos) {
        modulo.bNoPacote = true;
        // Package 2.0 against installed 1.0 makes every module another version, which the update
        // case relies on to choose CT-e.
        modulo.sVersaoPacote = L"2.0";
        modulo.sVersaoInstalada = L"1.0";
    }
    return oferta;
}

// Messages the system page's checks put on the panel.
class PainelGravador : public install::PainelMotor {
public:
    // Status lines and files not copied are dropped, and only the message texts are kept, so a
    // case can require exactly one message or none.
    void MostraStatus(const std::wstring&) override {}
    void RegistraNaoCopiado(const std::wstring&) override {}
    void Mensagem(install::TipoMensagem, const std::wstring& sTexto) override { mensagens.push_back(sTexto); }
    // The texts in the order they were shown; the type of each message is not kept.
    std::vector<std::wstring> mensagens;
};

// The two folders a case's command line may use, made fresh for each case in the loop.
struct Pastas {
    std::wstring vazia, instalado;  // ending with a backslash
};

// One row of the table: nome labels the trace, oferta, which may be null, adjusts the full offer,
// and opcoes builds the arguments from that case's folders.
struct Caso {
    const char* nome;
    std::function<void(install::OfertaDoPacote&)> oferta;
    std::function<std::vector<std::wstring>(const Pastas&)> opcoes;
    // One of: the refusal's text (a part of it), the message of a check that stopped, or the request.
    std::wstring recusa;
    std::wstring mensagem;
    // Called only when recusa and mensagem are both empty; the other cases leave it null.
    std::function<void(const install::PedidoInstalacao&, const Pastas&)> verifica;
};

TEST(PedidoSilencioso, TabelaDeCasos) {
    // Looked up before the table, so the lambdas can capture the positions by value.
    const size_t nfe = Indice(L"NFe"), cte = Indice(L"CTe");
    // Puts NF-e at the package's version; the leading blank is expected not to matter, so the
    // update skips NF-e and refuses it when it is named.
    auto nfeNaVersaoInstalada = [nfe](install::OfertaDoPacote& o) { o.modulos[nfe].sVersaoInstalada = L" 2.0"; };
    // A package without the system, only modules: -Tipo, -Pasta and -Firebird=Nao are refused
    // there, and the default folder is used.
    auto soModulos = [](install::OfertaDoPacote& o) { o.bSistema = false; };
    const Caso casos[] = {
        {"primeira instalação: todos os módulos e o Firebird na pasta dada", nullptr,
         [](const Pastas& p) {
             // No -Modulos and no -Firebird: the request is expected to take every module and the
             // Firebird, in the folder given, without opening the system.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + p.vazia};
         },
         L"", L"",
         [](const install::PedidoInstalacao& pedido, const Pastas& p) {
             EXPECT_EQ(pedido.tipo, install::TipoDoPedido::PrimeiraInstalacao);
             EXPECT_EQ(pedido.sSistema, p.vazia);
             EXPECT_EQ(pedido.sPacote, L"C:\\Instalador\\Arquivos\\");
             EXPECT_EQ(pedido.sDataHora, kCarimbo);
             EXPECT_TRUE(pedido.bFirebird);
             EXPECT_FALSE(pedido.bSomentePacotes);
             EXPECT_FALSE(pedido.bAbrirSistema);
             for (const install::OpcoesDoModulo& modulo : pedido.modulos) EXPECT_TRUE(modulo.bInstalar);
         }},
        {"primeira instalação deixando um módulo de fora", nullptr,
         [](const Pastas& p) {
             // A first installation refuses leaving any module out; with only NFe named, the
             // refusal names GNRE, which follows NFe in the table.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + p.vazia, L"-Modulos=NFe"};
         },
         L"o módulo GNRE não pode ficar de fora", L"", nullptr},
        {"atualização: só os módulos de outra versão, backup na pasta do sistema", nfeNaVersaoInstalada,
         [](const Pastas& p) {
             // Without -Backup the backup root is the system folder plus "Backup\"; with NF-e
             // current, CT-e and the other modules are chosen and NF-e is not.
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + p.instalado};
         },
         L"", L"",
         [nfe, cte](const install::PedidoInstalacao& pedido, const Pastas& p) {
             EXPECT_EQ(pedido.tipo, install::TipoDoPedido::Atualizacao);
             EXPECT_EQ(pedido.sRaizBackup, p.instalado + L"Backup\\");
             EXPECT_FALSE(pedido.bFirebird);
             EXPECT_FALSE(pedido.modulos[nfe].bInstalar);
             EXPECT_TRUE(pedido.modulos[cte].bInstalar);
         }},
        {"atualização de um módulo já na versão do pacote", nfeNaVersaoInstalada,
         [](const Pastas& p) {
             // Keys are matched without regard to case ("nfe"), and naming a module already at the
             // package's version is refused, not skipped.
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + p.instalado, L"-Modulos=nfe,CTe"};
         },
         L"O módulo NF-e instalado já está na versão do pacote", L"", nullptr},
        {"apenas dependências de um módulo que não será instalado", nfeNaVersaoInstalada,
         [](const Pastas& p) {
             // -ApenasDependencias may name only a module the request installs; NF-e is not
             // installed here, being already current.
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + p.instalado,
                                              L"-ApenasDependencias=NFe"};
         },
         L"O módulo NF-e não está entre os que serão instalados.", L"", nullptr},
        {"nova estação: o caminho do banco e as dependências escolhidas", nullptr,
         [](const Pastas& p) {
             // -Banco is kept as given in sArqCamCaminhoBanco, and only the module named in
             // -ApenasDependencias gets bApenasDependencias.
             return std::vector<std::wstring>{L"-Tipo=NovaEstacao", L"-Pasta=" + p.vazia, L"-Banco=srv:D:\\a.fdb",
                                              L"-ApenasDependencias=CTe", L"-Firebird=Nao"};
         },
         L"", L"",
         [nfe, cte](const install::PedidoInstalacao& pedido, const Pastas&) {
             EXPECT_EQ(pedido.tipo, install::TipoDoPedido::NovaEstacao);
             EXPECT_EQ(pedido.sArqCamCaminhoBanco, L"srv:D:\\a.fdb");
             EXPECT_FALSE(pedido.bFirebird);
             EXPECT_TRUE(pedido.modulos[cte].bApenasDependencias);
             EXPECT_FALSE(pedido.modulos[nfe].bApenasDependencias);
         }},
        {"-Banco fora da nova estação", nullptr,
         [](const Pastas& p) {
             // -Banco belongs to the new-station type only; with another type it is refused.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + p.vazia, L"-Banco=srv:D:\\a.fdb"};
         },
         L"A opção -Banco vale só para a Instalação de Nova Estação.", L"", nullptr},
        {"-Backup fora da atualização", nullptr,
         [](const Pastas& p) {
             // Likewise -Backup belongs to the update only.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + p.vazia, L"-Backup=" + p.instalado};
         },
         L"A opção -Backup vale só para a Atualização.", L"", nullptr},
        {"tipo fixado pelo pacote do cliente", [](install::OfertaDoPacote& o) { o.bTipoFixo = true; },
         [](const Pastas& p) {
             // With bTipoFixo the type is fixed at Atualização: another -Tipo is refused, and in
             // the next case a missing one becomes Atualizacao.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + p.vazia};
         },
         L"O tipo de instalação está fixado em \"Atualização\"", L"", nullptr},
        {"tipo fixado e não dado: atualização", [](install::OfertaDoPacote& o) { o.bTipoFixo = true; },
         [](const Pastas& p) { return std::vector<std::wstring>{L"-Pasta=" + p.instalado}; }, L"", L"",
         [](const install::PedidoInstalacao& pedido, const Pastas&) {
             EXPECT_EQ(pedido.tipo, install::TipoDoPedido::Atualizacao);
         }},
        {"pasta fixada no repositório configurado",
         [](install::OfertaDoPacote& o) {
             // With bTipoFixo and bArqCamLocal the system folder is the configured repository, so
             // a -Pasta is refused and the message names that repository.
             o.bTipoFixo = o.bArqCamLocal = true;
             o.sRepositorio = L"C:\\Repositorio\\";
         },
         [](const Pastas& p) { return std::vector<std::wstring>{L"-Pasta=" + p.instalado}; },
         L"O diretório do sistema é o repositório de dados configurado: C:\\Repositorio\\", L"", nullptr},
        {"sem o tipo", nullptr, [](const Pastas& p) { return std::vector<std::wstring>{L"-Pasta=" + p.vazia}; }, L"",
         L"Você deve informar um tipo de instalação", nullptr},
        {"pasta que não existe", nullptr,
         [](const Pastas& p) {
             // A folder that does not exist passes the options; the system page's check then stops
             // with one panel message and no request, as the missing type above does.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + p.vazia + L"nao existe"};
         },
         L"", L"Diretório de instalação inválido.", nullptr},
        {"Firebird que o pacote não traz", [](install::OfertaDoPacote& o) { o.bFirebird = false; },
         [](const Pastas& p) {
             // -Firebird=Sim is refused when the offer's bFirebird is false.
             return std::vector<std::wstring>{L"-Tipo=Primeira", L"-Pasta=" + p.vazia, L"-Firebird=Sim"};
         },
         L"O pacote não traz o Firebird.", L"", nullptr},
        {"-SomentePacotes num pacote sem módulos",
         [](install::OfertaDoPacote& o) {
             // No module in the package, so -SomentePacotes has nothing to act on and is refused.
             o.bAlgumModulo = false;
             for (install::ModuloOfertado& modulo : o.modulos) modulo.bNoPacote = false;
         },
         [](const Pastas& p) {
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + p.instalado, L"-SomentePacotes"};
         },
         L"O pacote não traz módulos fiscais: a opção -SomentePacotes não se aplica.", L"", nullptr},
        {"módulo que o pacote não traz", [cte](install::OfertaDoPacote& o) { o.modulos[cte].bNoPacote = false; },
         [](const Pastas& p) {
             // Naming a module whose bNoPacote is false is refused, and the message uses the
             // display name CT-e.
             return std::vector<std::wstring>{L"-Tipo=Atualizacao", L"-Pasta=" + p.instalado, L"-Modulos=CTe"};
         },
         L"O pacote não traz o módulo CT-e.", L"", nullptr},
        {"pacote só de módulos: -Tipo não se aplica", soModulos,
         [](const Pastas&) { return std::vector<std::wstring>{L"-Tipo=Atualizacao"}; },
         L"O pacote não traz o sistema (Versao_Sistema\\Sistema.exe)", L"", nullptr},
        {"pacote só de módulos: -Pasta não se aplica", soModulos,
         [](const Pastas& p) { return std::vector<std::wstring>{L"-Pasta=" + p.instalado}; },
         L"as opções -Pasta, -Backup, -Banco e -SomentePacotes não se aplicam", L"", nullptr},
        {"pacote só de módulos: o Firebird é sempre instalado", soModulos,
         [](const Pastas&) { return std::vector<std::wstring>{L"-Firebird=Nao"}; },
         L"Num pacote só de módulos o Firebird é sempre instalado.", L"", nullptr},
        {"pacote só de módulos: os módulos escolhidos, na pasta padrão", soModulos,
         [](const Pastas&) { return std::vector<std::wstring>{L"-Modulos=CTe"}; }, L"", L"",
         [nfe, cte](const install::PedidoInstalacao& pedido, const Pastas&) {
             // With only modules and no -Pasta, the folder is C:\Norvik\, bSomentePacotes and
             // bFirebird are set, and -Modulos limits which modules are installed.
             EXPECT_EQ(pedido.sSistema, L"C:\\Norvik\\");
             EXPECT_TRUE(pedido.bSomentePacotes);
             EXPECT_TRUE(pedido.bFirebird);
             EXPECT_TRUE(pedido.modulos[cte].bInstalar);
             EXPECT_FALSE(pedido.modulos[nfe].bInstalar);
         }},
    };
    // Each case gets fresh folders, a fresh offer and a fresh panel, so nothing one case writes
    // reaches the next.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PastaTeste vazia, instalado;
        // The update cases point at this folder, which holds a Sistema.exe, and the
        // first-installation cases point at the empty one.
        GravaBytes(instalado / L"Sistema.exe", "instalado");
        const Pastas pastas{vazia.Caminho(), instalado.Caminho()};
        install::OfertaDoPacote oferta = Completa();
        // A null oferta keeps the full offer from Completa.
        if (caso.oferta) caso.oferta(oferta);
        PainelGravador painel;
        // Sends the messages of the system page's checks to painel for this case only.
        install::TrocaPainel troca(painel);
        // Every case's arguments must parse: only PedidoDasOpcoes may refuse them or stop.
        const app::OpcoesSilencioso opcoes = app::InterpretaOpcoesSilencioso(caso.opcoes(pastas));
        if (!caso.recusa.empty()) {
            try {
                // A refusal throws RecusaDasOpcoes, and its sMotivo only needs to contain the
                // expected text.
                app::PedidoDasOpcoes(oferta, opcoes, kCarimbo);
                ADD_FAILURE() << "não foi recusado";
            } catch (const app::RecusaDasOpcoes& recusa) {
                EXPECT_NE(recusa.sMotivo.find(caso.recusa), std::wstring::npos) << os::ParaUtf8(recusa.sMotivo);
            }
            continue;
        }
        // Neither refused nor expected to stop: an empty optional here means that a check stopped.
        const std::optional<install::PedidoInstalacao> pedido = app::PedidoDasOpcoes(oferta, opcoes, kCarimbo);
        if (!caso.mensagem.empty()) {
            // The check that stopped must have written exactly the expected text and nothing else.
            EXPECT_FALSE(pedido);
            EXPECT_EQ(painel.mensagens, std::vector<std::wstring>{caso.mensagem});
            continue;
        }
        // When a request is built, no check may have written to the panel before the case's own
        // checks run.
        ASSERT_TRUE(pedido);
        EXPECT_TRUE(painel.mensagens.empty());
        caso.verifica(*pedido, pastas);
    }
}

}  // namespace
