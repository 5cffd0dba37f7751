#include "install/EntradasMotor.h"

#include <windows.h>

#include "dialogs/Mensagens.h"
#include "install/Pacote.h"
#include "install/PainelMotor.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"

namespace {

// Names tried after the stamp itself: a root that full of folders of one minute is not a backup
// root any more, and the run stops with the system's error rather than walk on.
constexpr int kSufixosDoBackup = 999;

}  // namespace

EntradasMotor LeEntradasMotor() {
    EntradasMotor entradas{Painel().PastaSistema(), sPastaArquivos};
    if (entradas.sSistema.find_first_not_of(L' ') == std::wstring::npos)
        MostraErro(L"O diretório de instalação do sistema não foi informado.");
    return entradas;
}

std::wstring RaizDoBackup(const std::wstring& sSistema) {
    std::wstring raiz = Painel().RaizBackup();
    return raiz.find_first_not_of(L' ') == std::wstring::npos ? sSistema + L"Backup\\" : raiz;
}

std::wstring PastaDoBackupDaExecucao(const EntradasMotor& entradas) {
    const std::wstring raiz = RaizDoBackup(entradas.sSistema);
    CriaDiretorio(raiz);
    return raiz + sDataHora + L"\\";
}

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

void MostraStatus(const std::wstring& sTexto) { Painel().MostraStatus(sTexto); }
