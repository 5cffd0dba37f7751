#include "release/PipelineRelease.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Texto.h"
#include "install/Execucao.h"
#include "install/PainelMotor.h"
#include "os/Excecoes.h"

namespace release {

namespace {

// While the release runs, the copy routines report to the progress window: the upper label keeps
// the release's step, the lower one, the current item's, shows the file being copied. That label
// has room for one line: the copy line's parts follow each other on it.
class PainelStatus : public install::PainelMotor {
public:
    explicit PainelStatus(PainelRelease& painel) : painel_(painel) {}
    void MostraStatus(const std::wstring& sTexto) override { painel_.MostraLinha(NumaLinha(sTexto)); }
    // The warning has named the file; the operations check what they copied themselves.
    void RegistraNaoCopiado(const std::wstring&) override {}

private:
    static std::wstring NumaLinha(std::wstring sTexto) {
        std::replace(sTexto.begin(), sTexto.end(), L'\r', L' ');
        return base::Apara(sTexto);
    }

    PainelRelease& painel_;
};

}  // namespace

void ExecutaRelease(OperacoesRelease& operacoes, JanelasRelease& janelas) {
    // Whatever the steps start ends with the program, "Abortar" and crashes included.
    install::ProcessosPresosAoPrograma presos;
    PainelRelease& painel = janelas.Painel();
    PainelStatus painelCopias(painel);
    install::TrocaPainel trocaPainel(painelCopias);
    // Only a confirmed choice runs: "Cancelar", Alt+F4 or the task bar's close end here.
    const std::optional<EscolhaRelease> escolha = janelas.EscolheOpcoes();
    if (!escolha) install::EncerraAplicacao(install::FimDaExecucao::Interrompida);
    painel.TotalPassos(TotalDePassos(*escolha));
    janelas.MostraProgresso();
    painel.Passo1(L"Inicializando...", -1);

    install::FimDaExecucao fim = install::FimDaExecucao::Falha;
    std::wstring sBalao;
    try {
        for (const PassoRelease& passo : kPassosRelease) {
            if (!passo.Executa(*escolha)) continue;
            painel.Passo1(passo.texto, -1);
            (operacoes.*passo.operacao)();
        }
        sBalao = L"Processo Finalizado";
        fim = install::FimDaExecucao::Concluida;
    } catch (const os::EAbort&) {
        // The step has shown its error already (MostraErro).
        sBalao = L"Processo Interrompido";
    } catch (const os::Exception& erro) {
        janelas.MostraFalha(erro.Mensagem());
    } catch (const std::exception& erro) {
        const std::string texto = erro.what();
        janelas.MostraFalha(L"Erro inesperado: " + std::wstring(texto.begin(), texto.end()));
    }
    janelas.RetiraIcone(sBalao);
    install::EncerraAplicacao(fim);
}

}  // namespace release
