// What the wizard finds out when it opens: the package's parts and versions, a customer-specific
// package, an installed system beside the program and its data repository.
#include <windows.h>

#include "base/Configuracoes.h"
#include "base/Texto.h"
#include "db/Repositorio.h"
#include "install/BplsEspecificas.h"
#include "install/Pacote.h"
#include "install/Rotinas.h"
#include "install/Versoes.h"
#include "install/VersoesRegras.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace {

std::wstring DataHoraAtual() {
    SYSTEMTIME agora;
    GetLocalTime(&agora);
    wchar_t texto[32];
    swprintf(texto, 32, L"%04u_%02u_%02u_%02u_%02u", agora.wYear, agora.wMonth, agora.wDay, agora.wHour, agora.wMinute);
    return texto;
}

}  // namespace

std::wstring TFmPrincipal::VersaoAtual(const std::wstring& sChave) const {
    return install::VersaoNoArquivoDeVersoes(versoesDoPacote_, sChave);
}

std::wstring TFmPrincipal::VersaoInstalada(const std::wstring& sChave) const {
    return install::VersaoNosProgramasInstalados(programasInstalados_, sChave);
}

bool TFmPrincipal::PacoteTemSistema() const {
    return os::ArquivoExiste(install::sPastaArquivos + L"Versao_Sistema\\Sistema.exe");
}

void TFmPrincipal::FormShow() {
    LbVersaoEspecifica.SetVisible(false);
    LbVersaoEspecifica.SetCaption(L"");
    install::sPastaArquivos = sPastaDoPrograma + L"Arquivos\\";

    // Both lists must be complete before any version is read. A list that cannot be read leaves its
    // labels empty: the wizard still opens.
    try {
        versoesDoPacote_ = install::LeArquivoDeVersoes();
    } catch (const os::Exception& erro) {
        ui::Aviso(L"Não foi possível ler as versões do pacote." + std::wstring(1, L'\r') + erro.Mensagem());
    }
    try {
        programasInstalados_ = install::ListaDeProgramasInstalados();
    } catch (const os::Exception& erro) {
        ui::Aviso(L"Não foi possível listar os programas instalados." + std::wstring(1, L'\r') + erro.Mensagem());
    }
    auto modulos = Modulos();
    for (size_t i : install::kOrdemDosRotulos) {
        Modulo& modulo = modulos[i];
        modulo.versao.SetCaption(L"Versão Atual:" + std::wstring(modulo.espacosNoRotulo) +
                                 VersaoAtual(modulo.chaveAtual) + L"\rVersão Instalada: " +
                                 VersaoInstalada(modulo.chaveInstalada));
    }
    install::sDataHora = DataHoraAtual();

    AtualizaPaginas();
    MostraVersaoEspecifica();
    ProcuraSistemaInstalado();
    OfereceRestauracaoPendente();

    SetForegroundWindow(Janela());
    BringToFront();
    FocaTipoDeInstalacao();
}

// The first choice a person makes: the focus starts on the chosen type (the first when none is),
// where the arrow keys move among them. Not while the type is fixed or hidden.
void TFmPrincipal::FocaTipoDeInstalacao() {
    HWND grupo = CkTipoInstalacao.Janela();
    if (!grupo || !IsWindowVisible(grupo) || !IsWindowEnabled(grupo)) return;
    HWND alvo = nullptr;
    for (HWND opcao = GetWindow(grupo, GW_CHILD); opcao; opcao = GetWindow(opcao, GW_HWNDNEXT)) {
        if (!alvo) alvo = opcao;
        if (SendMessageW(opcao, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            alvo = opcao;
            break;
        }
    }
    if (alvo) ::SetFocus(alvo);
}

void TFmPrincipal::AtualizaPaginas() {
    jvFirebird.SetEnabled(os::ArquivoExiste(install::sPastaArquivos + L"Firebird\\firebird.conf") ||
                          os::ArquivoExiste(install::sPastaArquivos + L"Firebird_exe\\Firebird.exe"));
    bool temSistema = PacoteTemSistema();
    jvwPageSistema.SetEnabled(temSistema);
    CkTipoInstalacao.SetVisible(temSistema);

    bool algumModulo = false;
    auto modulos = Modulos();
    for (size_t i : install::kOrdemDaSonda) {
        Modulo& modulo = modulos[i];
        const std::wstring pasta = modulo.pasta;
        bool temSetup = os::ArquivoExiste(install::sPastaArquivos + pasta + L"\\" + install::InstaladorDeDependencias(pasta));
        modulo.pagina.SetEnabled(temSetup);
        algumModulo = algumModulo || temSetup;
    }
    if (algumModulo) ckSomentePacotes.SetVisible(true);
}

void TFmPrincipal::MostraVersaoEspecifica() {
    // Every matching customer is processed in table order: the last one sets the notice.
    for (std::wstring_view entrada : install::BplsEspecificas) {
        std::wstring pasta = install::sPastaArquivos + L"BPL_" + install::PegaCampo(std::wstring(entrada), L'\\', 1);
        if (!os::PastaExiste(pasta)) continue;
        CkTipoInstalacao.SetEnabled(false);
        CkTipoInstalacao.SetItemIndex(tiAtualizacao);
        std::vector<std::wstring> linhas;
        try {
            linhas = os::LeLinhas(pasta + L"\\Config.txt");
        } catch (const os::Exception&) {
            // A customer folder without its notes still locks the type; the notice has no lines.
        }
        LsConfig.Items().Assign(linhas);
        std::wstring aviso = L"Atenção!\rVersão específica para\r";
        for (const auto& linha : LsConfig.Items()) aviso += linha + L"\r\n";
        LbVersaoEspecifica.SetCaption(aviso);
        LbVersaoEspecifica.SetVisible(true);
    }
}

void TFmPrincipal::ProcuraSistemaInstalado() {
    sArqCamLocal = sPastaDoPrograma + L"arqcam.ini";
    sRepositorio.clear();
    if (!os::ArquivoExiste(sArqCamLocal)) return;
    CkTipoInstalacao.SetItemIndex(tiAtualizacao);
    CkTipoInstalacao.SetEnabled(false);
    try {
        LinhasArqCamLocal = os::LeLinhas(sArqCamLocal);
    } catch (const os::Exception&) {
        LinhasArqCamLocal.clear();
    }
    // Any failure of the database (no server, no table, a wrong path) is ignored silently.
    sRepositorio = db::ProcuraRepositorio(sPastaDoPrograma, base::SenhaBanco);
    if (sRepositorio.empty()) return;
    LbRepositorio.SetVisible(true);
    edDirOrvana.SetEnabled(false);
}
