#include "install/PedidoInstalacao.h"

#include <windows.h>

#include "install/Rotinas.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"

namespace install {

namespace {

// Names tried after the stamp itself: a root that full of folders of one minute is not a backup
// root any more, and the run stops with the system's error rather than walk on.
constexpr int kSufixosDoBackup = 999;

}  // namespace

std::wstring RaizDoBackup(const PedidoInstalacao& pedido) {
    if (pedido.sRaizBackup.find_first_not_of(L' ') == std::wstring::npos) return pedido.sSistema + L"Backup\\";
    return os::ComBarraFinal(pedido.sRaizBackup);
}

std::wstring PastaDoBackup(const PedidoInstalacao& pedido) { return RaizDoBackup(pedido) + pedido.sDataHora + L"\\"; }

std::wstring ReservaPastaDoBackup(const std::wstring& sRaiz, const std::wstring& sDataHora) {
    const std::wstring raiz = os::ComBarraFinal(sRaiz);
    CriaDiretorio(raiz);
    // No stamp: no run of the wizard (the engine's buttons of the tool modes); nothing to claim.
    if (sDataHora.empty()) return sDataHora;
    std::wstring nome = sDataHora;
    for (int sufixo = 2;; ++sufixo) {
        if (CreateDirectoryW((raiz + nome).c_str(), nullptr)) return nome;
        const DWORD erro = GetLastError();
        if (erro != ERROR_ALREADY_EXISTS || sufixo > kSufixosDoBackup) os::LancaErroSistema(raiz + nome, erro);
        nome = sDataHora + L"_" + std::to_wstring(sufixo);
    }
}

}  // namespace install
