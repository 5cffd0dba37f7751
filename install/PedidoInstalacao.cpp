/*
 * A request becomes an ordered list of steps. Each step has its summary line, whether it is a
 * backup, and a call on a MotorInstalacao. The summary, the backup check and the run each rebuild
 * the list from PassosDoPedido, so what is shown is what runs. The file also names and claims the
 * backup folder of a run: its root, a stamp to the minute, and numbered suffixes when that name is
 * taken.
 */
#include "install/PedidoInstalacao.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "install/Rotinas.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"

namespace install {

namespace {

// Names tried after the stamp itself: a root that full of folders of one minute is not a backup
// root any more, and the run stops with the system's error rather than walk on.
constexpr int kSufixosDoBackup = 999;

}  // namespace

// The order is the server first, then the system (its backup, then its update, or its
// installation), then the chosen modules in table order.
std::vector<PassoDoPedido> PassosDoPedido(const PedidoInstalacao& pedido) {
    std::vector<PassoDoPedido> passos;
    if (pedido.bFirebird) passos.push_back({L"- Firebird", false, [](MotorInstalacao& m) { m.InstalaFirebird(); }});
    const bool atualizacao = pedido.tipo == TipoDoPedido::Atualizacao;
    if (!pedido.bSomentePacotes && atualizacao) {
        passos.push_back({L"- Backup da Versão", true, [](MotorInstalacao& m) { m.BackupVersao(); }});
        passos.push_back({L"- Atualização da Versão", false, [](MotorInstalacao& m) { m.AtualizaVersao(); }});
    } else if (!pedido.bSomentePacotes) {
        // The lambda keeps copies of the type and database path, not a reference to the request.
        passos.push_back({L"- Instalação da Versão", false,
                          [novaEstacao = pedido.tipo == TipoDoPedido::NovaEstacao,
                           banco = pedido.sArqCamCaminhoBanco](MotorInstalacao& m) { m.InstalaVersao(novaEstacao, banco); }});
    }
    for (size_t i = 0; i < kModulosFiscais.size(); ++i) {
        if (!pedido.modulos[i].bInstalar) continue;
        const std::wstring cab = kModulosFiscais[i].sCab;
        const std::wstring pasta = kModulosFiscais[i].pasta;
        // A dependencies-only module skips its files but always runs its dependency installer.
        const bool arquivos = !pedido.modulos[i].bApenasDependencias;
        // On an update each module gets a separate backup step before its own update. For NF-e
        // with dependencies only, the call is InstalaComponente(true, false, false, true, "NF-e",
        // "NFe").
        if (atualizacao) {
            passos.push_back({L"- Backup da " + cab, true, [cab, pasta](MotorInstalacao& m) {
                                  m.InstalaComponente(false, true, false, false, cab, pasta);
                              }});
            passos.push_back({L"- Atualização da " + cab, false, [cab, pasta, arquivos](MotorInstalacao& m) {
                                  m.InstalaComponente(true, false, arquivos, true, cab, pasta);
                              }});
        } else {
            passos.push_back({L"- Instalação da " + cab, false, [cab, pasta, arquivos](MotorInstalacao& m) {
                                  m.InstalaComponente(false, false, arquivos, true, cab, pasta);
                              }});
        }
    }
    return passos;
}

std::vector<std::wstring> LinhasDoResumo(const PedidoInstalacao& pedido) {
    std::vector<std::wstring> linhas;
    for (const PassoDoPedido& passo : PassosDoPedido(pedido)) linhas.push_back(passo.sResumo);
    return linhas;
}

bool PedidoComBackup(const PedidoInstalacao& pedido) {
    const std::vector<PassoDoPedido> passos = PassosDoPedido(pedido);
    return std::any_of(passos.begin(), passos.end(), [](const PassoDoPedido& passo) { return passo.bBackup; });
}

void ExecutaPedido(const PedidoInstalacao& pedido, MotorInstalacao& motor) {
    for (const PassoDoPedido& passo : PassosDoPedido(pedido)) passo.Executa(motor);
}

std::wstring RaizDoBackup(const PedidoInstalacao& pedido) {
    // A root that is empty or all blanks falls back to the system folder: with "C:\Norvik\" it
    // becomes "C:\Norvik\Backup\".
    if (pedido.sRaizBackup.find_first_not_of(L' ') == std::wstring::npos) return pedido.sSistema + L"Backup\\";
    return os::ComBarraFinal(pedido.sRaizBackup);
}

std::wstring CarimboDaExecucao() {
    SYSTEMTIME agora;
    GetLocalTime(&agora);
    wchar_t texto[32];
    // The stamp has a four-digit year and two-digit month, day, hour and minute. Two runs in one
    // minute get the same stamp, which is why the reservation adds suffixes.
    swprintf(texto, 32, L"%04u_%02u_%02u_%02u_%02u", agora.wYear, agora.wMonth, agora.wDay, agora.wHour, agora.wMinute);
    return texto;
}

// The stamp is used as the request holds it; no folder is created here.
std::wstring PastaDoBackup(const PedidoInstalacao& pedido) { return RaizDoBackup(pedido) + pedido.sDataHora + L"\\"; }

std::wstring ReservaPastaDoBackup(const std::wstring& sRaiz, const std::wstring& sDataHora) {
    const std::wstring raiz = os::ComBarraFinal(sRaiz);
    // CreateDirectoryW makes only the last level, so the root has to exist first.
    CriaDiretorio(raiz);
    // No stamp: no run of the wizard (the engine's buttons of the tool modes); nothing to claim.
    if (sDataHora.empty()) return sDataHora;
    std::wstring nome = sDataHora;
    // If the stamp S is taken, S_2, S_3 and so on are tried up to S_999. A failure there, or any
    // error other than "already exists", throws. The name returned has no root and no final
    // backslash.
    for (int sufixo = 2;; ++sufixo) {
        if (CreateDirectoryW((raiz + nome).c_str(), nullptr)) return nome;
        const DWORD erro = GetLastError();
        if (erro != ERROR_ALREADY_EXISTS || sufixo > kSufixosDoBackup) os::LancaErroSistema(raiz + nome, erro);
        nome = sDataHora + L"_" + std::to_wstring(sufixo);
    }
}

}  // namespace install
