/*
 * Builds the installation request of an unattended run from what the package offers and the parsed
 * options. It starts from the wizard's defaults for the type, then applies the Firebird, system
 * and module options in that order, refusing through RecusaDasOpcoes any choice the wizard would
 * not allow. VerificaChaves must run first, because the module step looks up each key without
 * checking whether it was found.
 */
#include "app/PedidoSilencioso.h"

#include "install/ConferenciaDoSistema.h"
#include "install/PainelMotor.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"

namespace app {

namespace {

// The module's position in kModulosFiscais, or none for a key no module has.
std::optional<size_t> AchaModulo(const std::wstring& chave) {
    // The comparison is os::MesmoNome, in table order, so the first module whose key matches wins.
    for (size_t i = 0; i < install::kModulosFiscais.size(); ++i)
        if (os::MesmoNome(install::kModulosFiscais[i].chaveOpcao, chave)) return i;
    return std::nullopt;
}

// A choice the options make where the wizard has a check box: refused where a person could not
// change that box (it stays at `padrao`).
bool Escolhe(bool padrao, bool fixo, bool valor, const std::wstring& motivoSeFixo) {
    // The option is refused only when it differs from the default and the box is fixed. Asking for
    // what a fixed box already holds is accepted: padrao true, fixo true, valor true gives true.
    if (padrao != valor && fixo) throw RecusaDasOpcoes{motivoSeFixo};
    return valor;
}

// The first page: the type, over what the package fixes. None for a package without the system.
std::optional<install::TipoDoPedido> TipoDasOpcoes(const install::OfertaDoPacote& oferta,
                                                   const OpcoesSilencioso& opcoes) {
    // A package without the system has no first page, so any -Tipo is refused and no type is
    // returned.
    if (!oferta.bSistema) {
        if (opcoes.tipo)
            throw RecusaDasOpcoes{
                L"O pacote não traz o sistema (Versao_Sistema\\Sistema.exe): só os módulos são atualizados, "
                L"e a opção -Tipo não se aplica."};
        return std::nullopt;
    }
    // With the type not fixed, a missing -Tipo stays missing, and PedidoDasOpcoes then stops with
    // the wizard's note.
    if (!oferta.bTipoFixo) return opcoes.tipo;
    constexpr install::TipoDoPedido kFixo = install::TipoDoPedido::Atualizacao;
    // A fixed type is always Atualizacao: "-Tipo=Atualizacao" or no -Tipo passes, while any other
    // type is refused.
    if (opcoes.tipo && *opcoes.tipo != kFixo)
        throw RecusaDasOpcoes{L"O tipo de instalação está fixado em \"" + std::wstring(install::NomeDoTipo(kFixo)) +
                              L"\" (pacote específico de um cliente ou arqcam.ini ao lado do instalador)."};
    return kFixo;
}

void AplicaSistema(const install::OfertaDoPacote& oferta, const OpcoesSilencioso& opcoes,
                   install::PedidoInstalacao& pedido) {
    // A module-only package refuses every system option, including -SomentePacotes.
    if (!oferta.bSistema) {
        if (opcoes.sPasta || opcoes.sBackup || opcoes.sBanco || opcoes.bSomentePacotes)
            throw RecusaDasOpcoes{
                L"O pacote não traz o sistema: as opções -Pasta, -Backup, -Banco e -SomentePacotes não se aplicam "
                L"(os módulos vão para C:\\Norvik\\)."};
        return;
    }
    // A -Pasta equal to the default folder is accepted even where the folder is fixed. Only a
    // different one is refused.
    if (opcoes.sPasta && *opcoes.sPasta != pedido.sSistema) {
        if (oferta.PastaFixa())
            throw RecusaDasOpcoes{L"O diretório do sistema é o repositório de dados configurado: " + pedido.sSistema};
        pedido.sSistema = *opcoes.sPasta;
    }
    if (opcoes.sBanco) {
        // pedido.tipo is already set by PedidoDasOpcoes, which is why -Banco and -Backup can be
        // checked against the type here.
        if (pedido.tipo != install::TipoDoPedido::NovaEstacao)
            throw RecusaDasOpcoes{L"A opção -Banco vale só para a Instalação de Nova Estação."};
        pedido.sArqCamCaminhoBanco = *opcoes.sBanco;
    }
    if (opcoes.sBackup) {
        if (pedido.tipo != install::TipoDoPedido::Atualizacao)
            throw RecusaDasOpcoes{L"A opção -Backup vale só para a Atualização."};
        pedido.sRaizBackup = *opcoes.sBackup;
    }
    if (opcoes.bSomentePacotes) {
        if (!oferta.bAlgumModulo)
            throw RecusaDasOpcoes{L"O pacote não traz módulos fiscais: a opção -SomentePacotes não se aplica."};
        pedido.bSomentePacotes = true;
    }
}

void AplicaModulos(const install::OfertaDoPacote& oferta, const install::EscolhasDoTipo& escolhas,
                   const OpcoesSilencioso& opcoes, install::PedidoInstalacao& pedido) {
    const bool atualizacao = pedido.tipo == install::TipoDoPedido::Atualizacao;
    // Each module of the table is chosen when any of the typed keys matches it. A module the
    // package lacks is refused only if it was chosen. Otherwise it is skipped, keeping the false
    // that PedidoDasOpcoes gave it.
    if (opcoes.modulos) {
        for (size_t i = 0; i < install::kModulosFiscais.size(); ++i) {
            const std::wstring cab = install::kModulosFiscais[i].sCab;
            bool escolhido = false;
            for (const std::wstring& chave : *opcoes.modulos)
                escolhido = escolhido || os::MesmoNome(install::kModulosFiscais[i].chaveOpcao, chave);
            if (!oferta.modulos[i].bNoPacote) {
                if (escolhido) throw RecusaDasOpcoes{L"O pacote não traz o módulo " + cab + L"."};
                continue;
            }
            // A fixed box refuses the change with a reason that depends on the type: in an update,
            // an installed module already at the package's version; otherwise, a first
            // installation that must take every module.
            pedido.modulos[i].bInstalar = Escolhe(
                escolhas.modulos[i].bInstalar, escolhas.modulos[i].bInstalarFixo, escolhido,
                atualizacao ? L"O módulo " + cab + L" instalado já está na versão do pacote: não há o que atualizar."
                            : L"Na primeira instalação todos os módulos do pacote são instalados: o módulo " + cab +
                                  L" não pode ficar de fora.");
        }
    }
    for (const std::wstring& chave : opcoes.apenasDependencias) {
        // The dereference relies on VerificaChaves having refused any unknown key beforehand.
        const size_t i = *AchaModulo(chave);
        const std::wstring cab = install::kModulosFiscais[i].sCab;
        // This runs after -Modulos is applied, so a module left out by -Modulos cannot take only
        // its dependencies.
        if (!pedido.modulos[i].bInstalar)
            throw RecusaDasOpcoes{L"O módulo " + cab + L" não está entre os que serão instalados."};
        pedido.modulos[i].bApenasDependencias =
            Escolhe(false, escolhas.modulos[i].bApenasDependenciasFixo.value_or(false), true,
                    L"O módulo " + cab + L" não pode ser mudado.");
    }
}

}  // namespace

void VerificaChaves(const OpcoesSilencioso& opcoes) {
    // Checks both key lists, the dependency keys first, and throws on the first unknown one.
    std::vector<std::wstring> chaves = opcoes.apenasDependencias;
    if (opcoes.modulos) chaves.insert(chaves.end(), opcoes.modulos->begin(), opcoes.modulos->end());
    for (const std::wstring& chave : chaves)
        if (!AchaModulo(chave))
            throw os::Exception(L"Módulo desconhecido \"" + chave + L"\": os módulos são " +
                                ChavesDosModulos(L", ", L" e ") + L".");
}

std::optional<install::PedidoInstalacao> PedidoDasOpcoes(const install::OfertaDoPacote& oferta,
                                                         const OpcoesSilencioso& opcoes,
                                                         const std::wstring& sDataHora) {
    const std::optional<install::TipoDoPedido> tipo = TipoDasOpcoes(oferta, opcoes);
    // A package with the system needs a type, either from -Tipo or fixed by the package. Without
    // one, the wizard's note goes to the panel and no request is made.
    if (oferta.bSistema && !tipo) {
        install::Painel().Mensagem(install::TipoMensagem::Nota, L"Você deve informar um tipo de instalação");
        return std::nullopt;
    }
    const install::EscolhasDoTipo escolhas = oferta.Escolhas(tipo);
    install::PedidoInstalacao pedido{escolhas.sSistema, oferta.sPacote, L"", sDataHora};
    // A package of modules only updates them, as an update does.
    pedido.tipo = tipo.value_or(install::TipoDoPedido::Atualizacao);
    pedido.bSomentePacotes = !oferta.bSistema;
    pedido.bFirebird = oferta.bFirebird && escolhas.bFirebird;
    for (size_t i = 0; i < install::kModulosFiscais.size(); ++i)
        pedido.modulos[i].bInstalar = oferta.modulos[i].bNoPacote && escolhas.modulos[i].bInstalar;
    // "-Firebird=Sim" is refused when the package lacks Firebird, while "-Firebird=Nao" is
    // accepted and changes nothing.
    if (opcoes.bFirebird) {
        if (*opcoes.bFirebird && !oferta.bFirebird) throw RecusaDasOpcoes{L"O pacote não traz o Firebird."};
        if (oferta.bFirebird)
            pedido.bFirebird = Escolhe(escolhas.bFirebird, escolhas.bFirebirdFixo, *opcoes.bFirebird,
                                       L"Num pacote só de módulos o Firebird é sempre instalado.");
    }
    // The system options go in before ConfereSistema, so its checks see the folder, database and
    // backup that were asked for.
    AplicaSistema(oferta, opcoes, pedido);
    if (oferta.bSistema && !install::ConfereSistema(pedido)) return std::nullopt;
    // Modules are applied last, once the type and the system checks are settled.
    AplicaModulos(oferta, escolhas, opcoes, pedido);
    // Nobody is there to use the system when the run ends.
    pedido.bAbrirSistema = false;
    return pedido;
}

}  // namespace app
