#include "install/EntradasMotor.h"

#include "dialogs/Mensagens.h"
#include "install/Pacote.h"
#include "install/Rotinas.h"
#include "install/PainelMotor.h"

EntradasMotor LeEntradasMotor() {
    EntradasMotor entradas{Painel().PastaSistema(), sPastaArquivos};
    if (entradas.sSistema.find_first_not_of(L' ') == std::wstring::npos)
        MostraErro(L"O diretório de instalação do sistema não foi informado.");
    return entradas;
}

std::wstring PastaDoBackupDaExecucao(const EntradasMotor& entradas) {
    std::wstring raiz = Painel().RaizBackup();
    if (raiz.find_first_not_of(L' ') == std::wstring::npos) {
        raiz = entradas.sSistema + L"Backup\\";
        CriaDiretorio(raiz);
    }
    return raiz + sDataHora + L"\\";
}

void MostraStatus(const std::wstring& sTexto) { Painel().MostraStatus(sTexto); }
