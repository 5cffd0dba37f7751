// The summary page and the installation run. The summary's lines are the plan: the run reads them
// back and recognises each by its exact text, in order.
#include "base/Texto.h"
#include "dialogs/Mensagens.h"
#include "install/EntradasMotor.h"
#include "install/Execucao.h"
#include "install/FmInstalador.h"
#include "install/Pacote.h"
#include "install/Rotinas.h"
#include "install/VerificacaoPrevia.h"
#include "os/Shell.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace {

const wchar_t* const kFirebird = L"- Firebird";
const wchar_t* const kInstalacaoVersao = L"- Instalação da Versão";
const wchar_t* const kBackupVersao = L"- Backup da Versão";
const wchar_t* const kAtualizacaoVersao = L"- Atualização da Versão";
const wchar_t* const kInstalacaoDa = L"- Instalação da ";
const wchar_t* const kBackupDa = L"- Backup da ";
const wchar_t* const kAtualizacaoDa = L"- Atualização da ";
constexpr size_t kNaoCopiadosNaMensagem = 10;

// The ending of a run that left files behind: how many, and the first ones by name.
std::wstring TextoNaoCopiados(const std::vector<std::wstring>& arquivos) {
    std::wstring texto = L"A instalação terminou, mas " + std::to_wstring(arquivos.size()) +
                         (arquivos.size() == 1 ? L" arquivo não pôde ser copiado:" : L" arquivos não puderam ser copiados:");
    return texto + ListaResumida(arquivos, kNaoCopiadosNaMensagem) + L"\rFeche os programas que usam esses arquivos e execute o instalador novamente.";
}

}  // namespace

std::vector<PastaPrevista> TFmPrincipal::PastasDaExecucao(const std::vector<std::wstring>& linhas) {
    const std::wstring S = edDirOrvana.Text();
    std::vector<PastaPrevista> pastas;
    for (const std::wstring& linha : linhas) {
        if (linha == kInstalacaoVersao || linha == kAtualizacaoVersao) {
            for (const wchar_t* pacote : {L"Versao_Sistema", L"Versao_DLL", L"Versao_Componentes"})
                pastas.push_back({sPastaArquivos + pacote, S, false});
            if (linha == kInstalacaoVersao) pastas.push_back({sPastaArquivos + L"BaseVazia", S + L"DataBases", false});
        } else if (linha == kBackupVersao) {
            for (const wchar_t* pasta : {L"", L"NorvDev", L"OrvRel"}) pastas.push_back({S + pasta, L"", false});
        }
        for (const Modulo& modulo : Modulos()) {
            if (linha == kBackupDa + std::wstring(modulo.sCab)) pastas.push_back({S + modulo.pasta, L"", true});
            if (linha == kAtualizacaoDa + std::wstring(modulo.sCab) || linha == kInstalacaoDa + std::wstring(modulo.sCab))
                pastas.push_back({sPastaArquivos + modulo.pasta, S + modulo.pasta, true});
        }
    }
    return pastas;
}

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
    sNaoCopiados.clear();
    // The backup an earlier run of this same minute left (an update cut off and run again) stays
    // whole: this run's backups go beside it.
    sDataHora = NomeDeBackupLivre(RaizDoBackup(edDirOrvana.Text()), sDataHora);
    const std::vector<std::wstring> linhas = MeResumo.Lines().Todas();
    VerificaAntesDaExecucao(PastasDaExecucao(linhas), edDirOrvana.Text());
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
    if (!sNaoCopiados.empty()) {
        // The system is not started over a mix of old and new files.
        ui::Aviso(TextoNaoCopiados(sNaoCopiados));
    } else if (CkAbrirSistema.Checked()) {
        Pausa(1000);
        // Whether the system starts is not checked: the installation is done either way.
        os::AbreNoShell(edDirOrvana.Text() + L"Sistema.exe", edDirOrvana.Text());
    } else {
        MostraInformacao(L"Processo concluído com sucesso.");
    }
    EncerraAplicacao();
}
