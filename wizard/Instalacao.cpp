// The summary page and the installation run. The summary's lines are the plan: the run reads them
// back and recognises each by its exact text, in order.
#include "dialogs/Mensagens.h"
#include "install/FmInstalador.h"
#include "install/Rotinas.h"
#include "os/Shell.h"
#include "wizard/FmPrincipal.h"

namespace {

const wchar_t* const kFirebird = L"- Firebird";
const wchar_t* const kInstalacaoVersao = L"- Instalação da Versão";
const wchar_t* const kBackupVersao = L"- Backup da Versão";
const wchar_t* const kAtualizacaoVersao = L"- Atualização da Versão";
const wchar_t* const kInstalacaoDa = L"- Instalação da ";
const wchar_t* const kBackupDa = L"- Backup da ";
const wchar_t* const kAtualizacaoDa = L"- Atualização da ";

}  // namespace

void TFmPrincipal::jvwPageResumoEnterPage() {
    std::vector<std::wstring> linhas;
    if (CkInstalarFirebird.Checked() && jvFirebird.Enabled()) linhas.push_back(kFirebird);
    const bool sistema = jvwPageSistema.Enabled() && !ckSomentePacotes.Checked();
    // No type at all happens only for a package without the system: its modules are updated.
    const bool atualizacao = CkTipoInstalacao.ItemIndex() == tiAtualizacao || CkTipoInstalacao.ItemIndex() < 0;
    if (sistema && atualizacao) {
        linhas.push_back(kBackupVersao);
        linhas.push_back(kAtualizacaoVersao);
    } else if (sistema) {
        linhas.push_back(kInstalacaoVersao);
    }
    for (const Modulo& modulo : Modulos()) {
        if (!modulo.instalar.Checked() || !modulo.pagina.Enabled()) continue;
        if (atualizacao) {
            linhas.push_back(kBackupDa + std::wstring(modulo.sCab));
            linhas.push_back(kAtualizacaoDa + std::wstring(modulo.sCab));
        } else {
            linhas.push_back(kInstalacaoDa + std::wstring(modulo.sCab));
        }
    }
    MeResumo.Lines().Assign(std::move(linhas));
}

void TFmPrincipal::jvwPageInstalandoPage() { ExecutaInstalacao(); }

void TFmPrincipal::ExecutaInstalacao() {
    // An operation that gives up raises: the remaining lines are not run and the wizard stays on
    // this page, where Cancel or closing the window ends the program.
    MotorInstalacao& motor = Motor ? *Motor : *fmInstalador;
    const std::vector<std::wstring> linhas = MeResumo.Lines().Todas();
    for (const std::wstring& linha : linhas) {
        if (linha == kFirebird) {
            motor.InstalaFirebird();
        } else if (linha == kInstalacaoVersao) {
            motor.InstalaVersao(CkTipoInstalacao.ItemIndex() == tiNovaEstacao, EdArqCam.Text());
        } else if (linha == kBackupVersao) {
            motor.BackupVersao();
        } else if (linha == kAtualizacaoVersao) {
            motor.AtualizaVersao();
        } else {
            for (const Modulo& modulo : Modulos()) {
                const bool soDependencias = modulo.apenasDependencias.Checked();
                if (linha == kBackupDa + std::wstring(modulo.sCab))
                    motor.InstalaComponente(false, true, false, false, modulo.sCab, modulo.pasta);
                else if (linha == kAtualizacaoDa + std::wstring(modulo.sCab))
                    motor.InstalaComponente(true, false, !soDependencias, true, modulo.sCab, modulo.pasta);
                else if (linha == kInstalacaoDa + std::wstring(modulo.sCab))
                    motor.InstalaComponente(false, false, !soDependencias, true, modulo.sCab, modulo.pasta);
            }
        }
    }
    if (CkAbrirSistema.Checked()) {
        Pausa(1000);
        // Whether the system starts is not checked: the installation is done either way.
        os::AbreNoShell(edDirOrvana.Text() + L"Sistema.exe", edDirOrvana.Text());
    } else {
        MostraInformacao(L"Processo concluído com sucesso.");
    }
    EncerraAplicacao();
}
