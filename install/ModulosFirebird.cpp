// What lives beside the system proper: the fiscal modules with their dependency installers, and the
// database server.
#include <windows.h>

#include "install/Copia.h"
#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/Motor.h"
#include "install/ModulosFiscais.h"
#include "install/PainelMotor.h"
#include "install/PlanoDeCopias.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/PastasEspeciais.h"
#include "os/Seguranca.h"

namespace install {

namespace {

constexpr wchar_t CR = L'\r';

// An update never brings DanfePos.rtm, yet the vm60 layout needs one: the installed vm50a copy
// stands in. Whether the copy worked does not matter to the installation.
void CopiaDanfePosParaVm60(const std::wstring& sModulo) {
    const std::wstring vm60 = sModulo + L"templates\\vm60\\Danfe\\DanfePos.rtm";
    if (os::ArquivoExiste(vm60)) return;
    try {
        install::AnotaAntesDeGravar(vm60);
        os::CopiaArquivoSistema(sModulo + L"templates\\vm50a\\Danfe\\DanfePos.rtm", vm60);
    } catch (const os::Exception&) {
    }
}

// A program of the package, quoted so that a package folder with blanks (an installer unpacked
// under "Meus Downloads") still starts that program and no other.
void ExecutaDoPacote(const std::wstring& sPrograma, const std::wstring& sArgumentos, const std::wstring& sPasta) {
    ExecutaProgramaDoPacote(L"\"" + sPrograma + L"\"" + sArgumentos, sPasta);
}

}  // namespace

void Motor::InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia,
                                      const std::wstring& sCab, const std::wstring& sPasta) {
    if (!bBackup && !bArquivos && !bDependencia) return;
    const PedidoInstalacao& e = Pedido();
    const std::wstring modulo = e.sSistema + sPasta + L"\\";

    if (bBackup) {
        const std::wstring status = L"Efetuando Cópia de segurança da " + sCab + L"....";
        Painel().MostraStatus(status);
        const std::wstring backup = PastaDoBackupCriada() + sPasta + L"\\";
        CriaDiretorio(backup);
        CopiaPastaDuasVezes(modulo, backup, L"*.*", status, true, L"");
    }

    const std::wstring acao =
        bAtualizacao ? L"Atualizando " + sCab + L"...." : L"Efetuando Instalação da " + sCab + L"....";
    if (bArquivos) {
        Painel().MostraStatus(acao);
        CriaDiretorio(modulo);
        CopiaPastaTresVezes(e.sPacote + sPasta + L"\\", modulo, L"*.*", acao, true,
                            bAtualizacao ? kModelosDoCliente : L"");
        if (sPasta == L"NFe") CopiaDanfePosParaVm60(modulo);
    }

    if (bDependencia) {
        Painel().MostraStatus(acao + CR + L"Instalando Dependências");
        // An outside setup program with its own windows: the user goes through it, and its exit code
        // is logged; an unattended run, where nobody can, stops on its failure.
        const std::wstring pasta = e.sPacote + sPasta;
        AnotaIrreversivel(L"instalador de dependências da " + sCab + L" executado");
        ExecutaDoPacote(pasta + L"\\" + InstaladorDeDependencias(sPasta), L"", pasta);
    }
}

void Motor::InstalaFirebird() {
    const PedidoInstalacao& e = Pedido();
    const std::wstring status = L"Instalando Firebird.....";
    Painel().MostraStatus(status);

    // The server's own setup program, unattended, in its own folder; the tree is then not needed.
    const std::wstring setup = e.sPacote + L"Firebird_exe\\Firebird.exe";
    if (os::ArquivoExiste(setup)) {
        AnotaIrreversivel(L"instalador do Firebird executado (" + setup + L")");
        ExecutaDoPacote(setup, L" /VERYSILENT", os::ExtraiPasta(setup));
        return;
    }

    const std::wstring servidor = e.sSistema + L"Firebird\\";
    if (os::PastaExiste(servidor))
        AnotaIrreversivel(L"permissões da pasta " + servidor + L" restritas aos administradores");
    CriaDiretorio(servidor);
    // The server runs as a SYSTEM service from this tree, inside a system folder every user may
    // change: only Administrators may change this folder, set before anything is copied into it so
    // the whole tree inherits it.
    try {
        os::RestringePastaAAdministradores(servidor);
    } catch (const os::EOSError& erro) {
        throw os::Exception(L"Não foi possível restringir aos administradores a pasta do servidor Firebird (" +
                            servidor + L"): " + os::MensagemDoSistema(erro.Codigo()));
    }
    CopiaPastaTresVezes(e.sPacote + L"Firebird\\", servidor, L"*.*", status, true, L"");
    // The tree's batch file registers and starts the server as a service under our instance name.
    // A batch file runs in the command interpreter, a system tool started from the system folder;
    // cmd drops the outer pair of quotes after /c and keeps the quoted path.
    const std::wstring bin = servidor + L"bin\\";
    const std::wstring batch = bin + L"install_super.bat";
    if (os::ArquivoExiste(batch)) {
        AnotaIrreversivel(L"serviço FIREBIRD_NORVIK do servidor Firebird (" + batch + L")");
        ExecutaProgramaDoPacote(L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c \"\"" + batch + L"\" FIREBIRD_NORVIK\"",
                                bin);
    }
}

}  // namespace install
