#include "app/PipelineRelease.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/CodigosSaida.h"
#include "base/Texto.h"
#include "dialogs/FmOpcoes.h"
#include "dialogs/FmStatus.h"
#include "install/Execucao.h"
#include "install/FmInstalador.h"
#include "install/PainelMotor.h"
#include "os/Excecoes.h"
#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"

namespace {

struct Passo {
    bool (*condicao)(const TFmOpcoes& opcoes);
    const wchar_t* texto;
    void (OperacoesRelease::*operacao)();
};

// The steps after "Inicializando...", in their order; a step whose condition is false is skipped
// without a word.
const Passo kPassos[] = {
    {[](const TFmOpcoes& o) { return o.CkCompilarBplEspecifica.Checked(); }, L"Compilando Bpl Especifica...",
     &OperacoesRelease::CompilarArquivos},
    {[](const TFmOpcoes&) { return true; }, L"Atualizando Pasta do Instalador...",
     &OperacoesRelease::AtualizaPastaInstalador},
    // The open test runs on the refreshed copies, so it brings their refresh with it.
    {[](const TFmOpcoes& o) { return o.CkAtualizarCompiladoBpl.Checked() || o.CkTesteAbertura.Checked(); },
     L"Atualizando Pasta Compilado\\BPLEspecifica...", &OperacoesRelease::AtualizaVersaoBPLCompilado},
    {[](const TFmOpcoes& o) { return o.CkTesteAbertura.Checked(); }, L"Testando Abertura das BPL's Especificas...",
     &OperacoesRelease::TestaAberturaBPLEspecifica},
    {[](const TFmOpcoes& o) { return o.CkArquivoAtualizacaoFTP.Checked(); }, L"Criando Arquivos FTP...",
     &OperacoesRelease::CriarArquivosFTP},
    {[](const TFmOpcoes& o) { return o.CkEnviaArquivosFTP.Checked(); }, L"Enviando Arquivos para o FTP...",
     &OperacoesRelease::EnviarArquivosFTP},
    {[](const TFmOpcoes& o) { return o.CkVersao.Checked(); }, L"Criando Instaladores...",
     &OperacoesRelease::CriarInstaladores},
};

// While the release runs, the copy routines report to the progress window: the upper label keeps
// the release's step, the lower one, the current item's, shows the file being copied. That label
// has room for one line: the copy line's parts follow each other on it.
class PainelStatus : public PainelMotor {
public:
    std::wstring PastaSistema() const override { return {}; }
    std::wstring RaizBackup() const override { return {}; }
    void MostraStatus(const std::wstring& sTexto) override { FmStatus->LbStatus2.SetCaption(NumaLinha(sTexto)); }
    // The warning has named the file; the operations check what they copied themselves.
    void RegistraNaoCopiado(const std::wstring&) override {}

private:
    static std::wstring NumaLinha(std::wstring sTexto) {
        std::replace(sTexto.begin(), sTexto.end(), L'\r', L' ');
        return Apara(sTexto);
    }
};

void MostraFalha(const std::wstring& mensagem) {
    ui::Dialogos().CaixaMensagem(mensagem, ui::Aplicacao::Titulo(), MB_OK | MB_ICONERROR);
}

}  // namespace

void ExecutaRelease(OperacoesRelease& operacoes) {
    // Whatever the steps start ends with the program, "Abortar" and crashes included.
    ProcessosPresosAoPrograma presos;
    // "Abortar" in the tray ends the run from inside a step.
    TrocaCodigosDeSaida codigos(CodigoDeSaida);
    PainelStatus painel;
    TrocaPainel trocaPainel(painel);
    // Only a confirmed choice runs: "Cancelar", Alt+F4 or the task bar's close end here.
    if (FmOpcoes->ShowModal() != ui::mrOk) EncerraAplicacao(kSaidaInterrompida);
    FmStatus->TotalPassos(FmOpcoes->iPassos + 4);
    ui::TrayIcon& icone = fmInstalador->TrayIcon;
    icone.SetActive(true);
    FmStatus->MostraNoCanto();
    FmStatus->Passo1(L"Inicializando...", -1);

    int codigo = kSaidaFalha;
    try {
        for (const Passo& passo : kPassos) {
            if (!passo.condicao(*FmOpcoes)) continue;
            FmStatus->Passo1(passo.texto, -1);
            (operacoes.*passo.operacao)();
        }
        icone.BalloonHint(L"", L"Processo Finalizado", ui::TipoBalao::Informacao, 10000, true);
        codigo = kSaidaConcluida;
    } catch (const os::EAbort&) {
        // The step has shown its error already (MostraErro).
        icone.BalloonHint(L"", L"Processo Interrompido", ui::TipoBalao::Informacao, 10000, true);
    } catch (const os::Exception& erro) {
        MostraFalha(erro.Mensagem());
    } catch (const std::exception& erro) {
        const std::string texto = erro.what();
        MostraFalha(L"Erro inesperado: " + std::wstring(texto.begin(), texto.end()));
    }
    icone.SetActive(false);
    EncerraAplicacao(codigo);
}
