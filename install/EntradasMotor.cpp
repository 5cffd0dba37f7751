#include "install/EntradasMotor.h"

#include "dialogs/Mensagens.h"
#include "install/Pacote.h"
#include "install/PainelMotor.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"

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

std::wstring NomeDeBackupLivre(const std::wstring& sRaiz, const std::wstring& sDataHora) {
    std::wstring nome = sDataHora;
    if (nome.empty()) return nome;
    for (int sufixo = 2; os::PastaExiste(os::ComBarraFinal(sRaiz) + nome); ++sufixo)
        nome = sDataHora + L"_" + std::to_wstring(sufixo);
    return nome;
}

void MostraStatus(const std::wstring& sTexto) { Painel().MostraStatus(sTexto); }
