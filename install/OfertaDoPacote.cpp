#include "install/OfertaDoPacote.h"

#include "base/Configuracoes.h"
#include "base/Texto.h"
#include "db/Repositorio.h"
#include "install/BplsEspecificas.h"
#include "install/Rotinas.h"
#include "install/Versoes.h"
#include "install/VersoesRegras.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"

namespace install {

namespace {

// The parent of a folder, as a folder list shows it: without a final backslash, except for a
// drive's root.
std::wstring PastaAcima(const std::wstring& programa) {
    std::wstring acima = os::ExtraiPasta(programa.substr(0, programa.size() - 1));
    if (acima.empty()) return programa;
    if (acima.size() > 3 && acima.back() == L'\\') acima.pop_back();
    return acima;
}

void LeVersoes(OfertaDoPacote& oferta) {
    // Both lists must be complete before any version is compared. A list that cannot be read leaves
    // its versions empty: the installation still opens.
    std::vector<std::wstring> versoesDoPacote, programasInstalados;
    try {
        versoesDoPacote = LeArquivoDeVersoes(oferta.sPacote, oferta.sPrograma);
    } catch (const os::Exception& erro) {
        oferta.avisos.push_back(L"Não foi possível ler as versões do pacote." + std::wstring(1, L'\r') +
                                erro.Mensagem());
    }
    try {
        programasInstalados = ListaDeProgramasInstalados();
    } catch (const os::Exception& erro) {
        oferta.avisos.push_back(L"Não foi possível listar os programas instalados." + std::wstring(1, L'\r') +
                                erro.Mensagem());
    }
    for (size_t i = 0; i < kModulosFiscais.size(); ++i) {
        oferta.modulos[i].sVersaoPacote = VersaoNoArquivoDeVersoes(versoesDoPacote, kModulosFiscais[i].chaveAtual);
        oferta.modulos[i].sVersaoInstalada =
            VersaoNosProgramasInstalados(programasInstalados, kModulosFiscais[i].chaveInstalada);
    }
}

void SondaPartes(OfertaDoPacote& oferta) {
    const std::wstring& pacote = oferta.sPacote;
    oferta.bFirebird = os::ArquivoExiste(pacote + L"Firebird\\firebird.conf") ||
                       os::ArquivoExiste(pacote + L"Firebird_exe\\Firebird.exe");
    oferta.bSistema = os::ArquivoExiste(pacote + L"Versao_Sistema\\Sistema.exe");
    for (size_t i : kOrdemDaSonda) {
        const std::wstring pasta = kModulosFiscais[i].pasta;
        oferta.modulos[i].bNoPacote = os::ArquivoExiste(pacote + pasta + L"\\" + InstaladorDeDependencias(pasta));
        oferta.bAlgumModulo = oferta.bAlgumModulo || oferta.modulos[i].bNoPacote;
    }
}

void SondaClienteEspecifico(OfertaDoPacote& oferta) {
    // Every matching customer is looked at in table order: the last one gives the notes.
    for (std::wstring_view entrada : BplsEspecificas) {
        const std::wstring pasta = oferta.sPacote + L"BPL_" + PegaCampo(std::wstring(entrada), L'\\', 1);
        if (!os::PastaExiste(pasta)) continue;
        oferta.bTipoFixo = true;
        oferta.bEspecifica = true;
        oferta.linhasEspecifica.clear();
        try {
            oferta.linhasEspecifica = os::LeLinhas(pasta + L"\\Config.txt");
        } catch (const os::Exception&) {
            // A customer folder without its notes still fixes the type; the notice has no lines.
        }
    }
}

void SondaSistemaInstalado(OfertaDoPacote& oferta) {
    const std::wstring arqCam = oferta.sPrograma + L"arqcam.ini";
    if (!os::ArquivoExiste(arqCam)) return;
    oferta.bArqCamLocal = true;
    oferta.bTipoFixo = true;
    try {
        oferta.linhasArqCamLocal = os::LeLinhas(arqCam);
    } catch (const os::Exception&) {
        oferta.linhasArqCamLocal.clear();
    }
    // Any failure of the database (no server, no table, a wrong path) is ignored silently.
    oferta.sRepositorio = db::ProcuraRepositorio(oferta.sPrograma, base::SenhaBanco);
}

}  // namespace

OfertaDoPacote LeOfertaDoPacote(const std::wstring& sPacote, const std::wstring& sPrograma) {
    OfertaDoPacote oferta;
    oferta.sPacote = sPacote;
    oferta.sPrograma = sPrograma;
    LeVersoes(oferta);
    SondaPartes(oferta);
    SondaClienteEspecifico(oferta);
    SondaSistemaInstalado(oferta);
    return oferta;
}

EscolhasDoTipo OfertaDoPacote::Escolhas(std::optional<TipoDoPedido> tipo) const {
    EscolhasDoTipo escolhas;
    escolhas.sSistema = kPastaPadraoDoSistema;
    escolhas.bFirebird = true;
    if (!tipo) {
        // A package of modules only: its modules go to the standard folder, always with the server.
        escolhas.bFirebirdFixo = true;
        return escolhas;
    }
    if (*tipo != TipoDoPedido::Atualizacao) {
        // Into an empty folder: every module of the package.
        for (EscolhasDoTipo::Modulo& modulo : escolhas.modulos) {
            modulo.bInstalar = true;
            modulo.bInstalarFixo = true;
        }
        return escolhas;
    }
    escolhas.bFirebird = false;
    escolhas.sSistema = sRepositorio;
    if (bArqCamLocal && base::EmBranco(escolhas.sSistema)) escolhas.sSistema = PastaAcima(sPrograma);
    // A module is preselected when the package brings another version than the installed one; one
    // already at the package's version cannot be chosen.
    for (size_t i = 0; i < modulos.size(); ++i) {
        const bool diferente = base::Apara(modulos[i].sVersaoPacote) != base::Apara(modulos[i].sVersaoInstalada);
        escolhas.modulos[i] = {diferente, !diferente, !diferente};
    }
    return escolhas;
}

}  // namespace install
