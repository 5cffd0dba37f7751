// The system itself: its first installation (or a new workstation's), its update and its backup.
// Program files, libraries, empty databases, the path file ArqCam.ini, the registration of
// midas.dll and the desktop shortcut.
#include <windows.h>
#include <shlobj.h>

#include <utility>

#include "base/Texto.h"
#include "install/ArqCam.h"
#include "install/BplsEspecificas.h"
#include "install/Copia.h"
#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/Motor.h"
#include "install/PainelMotor.h"
#include "install/PlanoDeCopias.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"

namespace install {

namespace {

constexpr wchar_t CR = L'\r';
const std::wstring kInstalando = L"Instalando Versão....";

// Every copy into the system folder: top level only, three passes. A copy's status prefix is the
// text of its own step, even where several copies follow one status line: what an earlier copy
// left on the line names a file of another folder.
void CopiaParaSistema(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sStatus) {
    CopiaPastaTresVezes(sOrigem, sDestino, L"*.*", sStatus, false, L"");
}

// regsvr32 is a system tool: started from the system folder, never found through the search path
// (the 32-bit installer on 64-bit Windows is sent to the 32-bit regsvr32 there, the one a 32-bit
// midas.dll needs). The library is quoted, so that a system folder with blanks is still one
// argument. It runs in our folder: the registration needs none of its own. Unattended, /s keeps its
// result box from waiting for a person until the time limit ends the run.
void RegistraBiblioteca(const std::wstring& sBiblioteca) {
    const std::wstring sSilencioso = ExecucaoDesassistida::Ativa() ? L" /s" : L"";
    ExecutaEAguarda(L"\"" + os::PastaDoSistema() + L"regsvr32.exe\"" + sSilencioso + L" \"" + sBiblioteca + L"\"",
                    SW_SHOWNORMAL, L"");
}

// The last of dadosadm, dadosSefaz and dadosNfe that the databases folder holds (dadosadm when none).
std::wstring BancoPrincipal(const std::wstring& sPastaSistema) {
    std::wstring banco = L"dadosadm.fdb";
    for (const wchar_t* outro : {L"dadosSefaz.fdb", L"dadosNfe.fdb"})
        if (os::ArquivoExiste(sPastaSistema + L"databases\\" + outro)) banco = outro;
    return banco;
}

}  // namespace

const PedidoInstalacao& Motor::Pedido() const {
    if (pedido_.sSistema.find_first_not_of(L' ') == std::wstring::npos)
        Interrompe(L"O diretório de instalação do sistema não foi informado.");
    return pedido_;
}

std::wstring Motor::PastaDoBackupCriada() const {
    CriaDiretorio(RaizDoBackup(Pedido()));
    return PastaDoBackup(Pedido());
}

// The side products, then the customers' own packages in the table's order.
void Motor::CopiaProdutosEEspecificos() const {
    for (const PastaAdicional& adicional : PastasAdicionais(pedido_.sPacote)) {
        Painel().MostraStatus(adicional.sStatus);
        CopiaParaSistema(adicional.sPasta, pedido_.sSistema, adicional.sStatus);
    }
}

void Motor::InstalaVersao(bool bNovaEstacao, const std::wstring& sArqCamCaminhoBanco) {
    const PedidoInstalacao& e = Pedido();
    // The package's server tree listens on 3060: the paths must name that port.
    const std::wstring porta = os::ArquivoExiste(e.sPacote + L"Firebird\\firebird.conf") ? L"/3060" : L"";

    Painel().MostraStatus(kInstalando);
    const std::wstring dlls = kInstalando + CR + L"Copiando DLL's...";
    Painel().MostraStatus(dlls);
    CopiaParaSistema(e.sPacote + L"Versao_DLL\\", e.sSistema, dlls);

    Painel().MostraStatus(kInstalando + CR + L"Registrando o midas.dll...");
    AnotaIrreversivel(L"registro do midas.dll (regsvr32 " + e.sSistema + L"midas.dll)");
    RegistraBiblioteca(e.sSistema + L"midas.dll");

    Painel().MostraStatus(kInstalando + CR + L"Criando Diretório: " + e.sSistema);
    CriaDiretorio(e.sSistema);

    CaminhosArqCam caminhos;
    if (!bNovaEstacao) {
        const std::wstring bases = e.sSistema + L"DataBases\\";
        Painel().MostraStatus(kInstalando + CR + L"Criando Diretório: " + bases);
        CriaDiretorio(bases);
        const std::wstring copiando = kInstalando + CR + L"Copiando Base de Dados";
        Painel().MostraStatus(copiando);
        CopiaParaSistema(e.sPacote + L"BaseVazia\\", bases, copiando);
        Painel().MostraStatus(kInstalando + CR + L"Criando ArqCam.ini");
        caminhos = CaminhosLocais(e.sSistema, porta, BancoPrincipal(e.sSistema));
    } else {
        Painel().MostraStatus(kInstalando + CR + L"Criando ArqCam.ini");
        caminhos = CaminhosDoServidor(sArqCamCaminhoBanco);
    }
    AnotaAntesDeGravar(e.sSistema + L"Arqcam.ini");
    os::GravaLinhas(e.sSistema + L"Arqcam.ini", LinhasArqCam({kModeloArqCam.begin(), kModeloArqCam.end()}, caminhos));

    const std::wstring sistema = kInstalando + CR + L"Copiando Arquivos do sistema";
    Painel().MostraStatus(sistema);
    CopiaParaSistema(e.sPacote + L"Versao_Sistema\\", e.sSistema, sistema);
    CopiaParaSistema(e.sPacote + L"Versao_Componentes\\", e.sSistema, sistema);
    CopiaProdutosEEspecificos();

    Painel().MostraStatus(kInstalando + CR + L"Criando Atalho");
    try {
        AnotaIrreversivel(L"atalho \"Orvana\" na área de trabalho");
        CriaAtalho(L"Orvana", e.sSistema + L"Sistema.exe", CSIDL_DESKTOP, false);
    } catch (const os::Exception& erro) {
        // A desktop that cannot take a shortcut (none, or no rights there) leaves the system whole:
        // the fiscal modules still follow.
        Painel().Mensagem(TipoMensagem::Aviso, L"Não foi possível criar o atalho do sistema na área de trabalho." +
                                                   std::wstring(1, CR) + erro.Mensagem());
    }
}

void Motor::AtualizaVersao() {
    const PedidoInstalacao& e = Pedido();
    const std::pair<const wchar_t*, const wchar_t*> pacotes[] = {
        {L"Versao_Sistema\\", L"Copiando Arquivos do sistema..."},
        {L"Versao_DLL\\", L"Copiando Arquivos DLL's..."},
        {L"Versao_Componentes\\", L"Copiando Arquivos de Componentes..."},
    };
    for (auto [pasta, passo] : pacotes) {
        const std::wstring status = L"Atualizando Versão...." + std::wstring(1, CR) + passo;
        Painel().MostraStatus(status);
        CopiaParaSistema(e.sPacote + pasta, e.sSistema, status);
    }
    CopiaProdutosEEspecificos();
}

void Motor::BackupVersao() {
    const PedidoInstalacao& e = Pedido();
    const std::wstring status = L"Efetuando Cópia de Segurança da Versão....";
    Painel().MostraStatus(status);
    // The fiscal modules back up their own folders beside these, in the same folder of the run.
    const std::wstring backup = PastaDoBackupCriada();
    for (const wchar_t* pasta : {L"", L"NorvDev\\", L"OrvRel\\"}) {
        CriaDiretorio(backup + pasta);
        CopiaPastaDuasVezes(e.sSistema + pasta, backup + pasta, L"*.*", status, false, L"");
    }
}

}  // namespace install
