#pragma once
// The installation wizard: what a customer sees. Its pages collect the installation type, the
// database server, the system folder and the fiscal modules; the engine (install::Motor) does the work
// on the request the pages make (Pedido), and writes LbStatus through the panel the wizard gives it.
#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "install/ExecucaoDoPedido.h"
#include "install/ModulosFiscais.h"
#include "install/MotorInstalacao.h"
#include "install/OfertaDoPacote.h"
#include "install/PainelMotor.h"
#include "install/PedidoInstalacao.h"
#include "install/RegistroInstalacao.h"
#include "install/VerificacaoPrevia.h"
#include "ui/CheckBox.h"
#include "ui/Dica.h"
#include "ui/EditPasta.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/LabelSombra.h"
#include "ui/ListBox.h"
#include "ui/Memo.h"
#include "ui/ProgressBar.h"
#include "ui/RadioGroup.h"
#include "ui/Wizard.h"
#include "wizard/DialogosRegistrados.h"
#include "wizard/FaixaProduto.h"
#include "wizard/MemoColorido.h"

namespace wizard {

// The summary's background.
constexpr COLORREF kCorCreme = RGB(255, 251, 240);

// Index of the installation types in CkTipoInstalacao: the order of install::TipoDoPedido.
enum TipoInstalacao { tiPrimeiraInstalacao = 0, tiAtualizacao = 1, tiNovaEstacao = 2 };

class TFmPrincipal : public ui::Form {
public:
    TFmPrincipal();

    FaixaProduto imgFrente{this};
    ui::Wizard jvWizard{this};

    // 1. Welcome: the installation type.
    ui::WizardPage jvwPageBoasVindas{&jvWizard};
    ui::RadioGroup CkTipoInstalacao{&jvwPageBoasVindas};
    ui::LabelSombra LbVersaoEspecifica{&jvwPageBoasVindas};
    ui::ListBox LsConfig{&jvwPageBoasVindas};

    // 2. Database server.
    ui::WizardPage jvFirebird{&jvWizard};
    ui::CheckBox CkInstalarFirebird{&jvFirebird};
    ui::Label LbSenhaFirebird{&jvFirebird};

    // 3. System folder.
    ui::WizardPage jvwPageSistema{&jvWizard};
    ui::Label LbDirOrvana{&jvwPageSistema};
    ui::EditPasta edDirOrvana{&jvwPageSistema};
    ui::Label LbRepositorio{&jvwPageSistema};
    ui::Label LbArqCam{&jvwPageSistema};
    ui::Edit EdArqCam{&jvwPageSistema};
    ui::Label LbBackup{&jvwPageSistema};
    ui::EditPasta EdBackup{&jvwPageSistema};
    ui::CheckBox ckSomentePacotes{&jvwPageSistema};
    ui::Dica ckSomentePacotesHint{&jvwPageSistema, ckSomentePacotes};

    // 4-11. Fiscal modules: a page for each entry of kModulosFiscais, in its order, with the install
    // box, the dependencies-only box and the version label.
    struct Modulo : install::ModuloFiscal {
        Modulo(ui::Wizard* wizard, const install::ModuloFiscal& fiscal) : install::ModuloFiscal(fiscal), pagina(wizard) {}
        ui::WizardPage pagina;
        ui::CheckBox instalar{&pagina};
        ui::CheckBox apenasDependencias{&pagina};
        ui::Label versao{&pagina};
    };

private:
    // Controls never move: each module is made in its place of the array, in the table's order.
    template <std::size_t... I>
    std::array<Modulo, sizeof...(I)> CriaModulos(std::index_sequence<I...>) {
        return {{Modulo(&jvWizard, install::kModulosFiscais[I])...}};
    }
    std::array<Modulo, install::kModulosFiscais.size()> modulos_ =
        CriaModulos(std::make_index_sequence<install::kModulosFiscais.size()>());

public:
    // 12. Summary.
    ui::WizardPage jvwPageResumo{&jvWizard};
    // Clear cream, as the plan it shows: read, not typed.
    MemoColorido MeResumo{&jvwPageResumo, kCorCreme};
    ui::CheckBox CkAbrirSistema{&jvwPageResumo};

    // 13. Installing: the engine's status line, the progress of the copies and where the log goes.
    ui::WizardPage jvwPageInstalando{&jvWizard};
    ui::Label LbStatus{&jvwPageInstalando};
    ui::ProgressBar pbProgresso{&jvwPageInstalando};
    ui::Label LbRegistro{&jvwPageInstalando};

    // 14. Done.
    ui::WizardPage jvwPageConcluido{&jvWizard};

    // The fiscal modules' pages and controls, in the order of kModulosFiscais.
    std::span<Modulo, install::kModulosFiscais.size()> Modulos() { return modulos_; }
    // A module's page or control by the name kModulosFiscais gives it (JvPageNFe, CkInstalarNFe,
    // CkNFeApenasDependencias, LbVersaoNFe, ...). Throws std::invalid_argument for a name no module has.
    ui::WizardPage& PaginaChamada(std::wstring_view nome);
    ui::CheckBox& CaixaChamada(std::wstring_view nome);  // the install or the dependencies-only box
    ui::Label& RotuloChamado(std::wstring_view nome);

    // Events.
    void FormShow();
    void FormClose();
    void jvwPageBoasVindasNextButtonClick(bool& Stop);
    void CkTipoInstalacaoExit();
    void jvwPageSistemaEnterPage();
    void jvwPageSistemaNextButtonClick(bool& Stop);
    void edDirOrvanaAfterDialog(std::wstring& Name, bool bConfirmado);
    void jvwPageBoasVindasCancelButtonClick(bool& Stop);
    void jvWizardCancelButtonClick();
    void jvWizardFinishButtonClick();
    void jvwPageResumoEnterPage();
    void jvwPageInstalandoPage();
    // The installing page: looks at what the request of the pages will do to the disk; when that
    // look is refused (files in use and "Cancelar", too little room) goes back to the summary,
    // nothing touched. Otherwise carries the request out, then opens the system or reports success,
    // and ends the program.
    void ExecutaInstalacao();
    // The run itself once the look passed: claims the run's backup folder (the request then carries
    // its stamp), opens the log in it, then carries the steps out. An operation that gives up raises
    // (the silent abort after its message).
    void IniciaExecucao(install::PedidoInstalacao pedido, const install::Previsao& previsao);
    // The installation as the pages have it now: its type, the database server, the folders, the
    // modules and their options, the run's stamp, and whether the system opens at the end.
    install::PedidoInstalacao Pedido() const;
    // The look and the run of a request, without the ending: the backup folder and the log come
    // first, so the log records the look as well.
    void ExecutaPassos(install::PedidoInstalacao pedido);

    // Folder of the running program, with the package folder beside it (tests put the wizard beside a
    // package of their own).
    std::wstring sPastaDoPrograma;
    // The run's stamp, "yyyy_mm_dd_hh_nn": the moment the wizard opened, then the name of the backup
    // folder the run claimed (with its suffix, when the stamp's own name was taken).
    std::wstring sDataHora;
    // Who carries out the run: the engine on this wizard's request, unless a test puts a recorder here.
    install::MotorInstalacao* Motor = nullptr;
    // What the package and this machine offer, as the wizard found them when it opened.
    const install::OfertaDoPacote& Oferta() const { return oferta_; }
    // Files this run could not copy and no later pass copied, each once, in the order first met.
    const std::vector<std::wstring>& NaoCopiados() const { return painel_.NaoCopiados(); }
    // The installation log, from the moment the wizard exists; its file opens with the run, in this
    // run's backup folder (the backup root and the run's time stamp), beside the backups it describes.
    install::RegistroInstalacao Registro;

private:
    void LigaEventos();
    void AtualizaPaginas();
    void MostraVersaoEspecifica();
    void ProcuraSistemaInstalado();
    void FocaTipoDeInstalacao();
    void PerguntaCancelamento();
    // The type of the first page as the request names it; none for a package without the system.
    std::optional<install::TipoDoPedido> TipoEscolhido() const;
    // The type the first page stands at (an update where none is chosen).
    install::TipoDoPedido TipoDaPagina() const;
    void MontaPaginas();
    void MontaModulos();
    // Claims the run's backup folder and opens the log in it, once per run; the request takes the
    // stamp claimed, and the installing page shows where the log goes.
    void ReservaBackupERegistro(install::PedidoInstalacao& pedido);
    install::ExecucaoDoPedido execucao_{Registro};

    // The way back (wizard/Restauracao.cpp). When the last run of the system folder has no final
    // line, says so and offers to restore it, before anything else.
    void OfereceRestauracaoPendente();
    // Whether this run has a journal that names changes: only then is there a way back to offer.
    bool PodeRestaurar() const;
    // The last message of a run that failed or left files behind: sAntes, then whether to restore
    // the previous version (or undo a first installation). True when the restore was chosen and run.
    bool PerguntaERestaura(const std::wstring& sAntes);
    // Restores that run of the system folder, its lines in that log; tells the person how it ended.
    void RestauraExecucao(const std::wstring& sPastaExecucao, install::RegistroInstalacao& registro);

    // The engine's panel while this wizard lives: its status line and progress bar, the log, its
    // message boxes and questions, and the moments the window answers during the run.
    class PainelAssistente : public install::PainelDaExecucao {
    public:
        explicit PainelAssistente(TFmPrincipal& assistente)
            : install::PainelDaExecucao(assistente.Registro), assistente_(assistente) {}
        void MostraStatus(const std::wstring& sTexto) override;
        void MostraCopia(const std::wstring& sStatus, const std::wstring& sOrigem,
                         const std::wstring& sDestino) override;
        void Mensagem(install::TipoMensagem tipo, const std::wstring& sTexto) override;
        std::wstring Pergunta(const std::wstring& sTexto, const std::vector<std::wstring>& botoes) override;
        void Prossegue() override;

    private:
        void MostraProgresso(int iPosicao) override;
        void MostraLinhaDeCopia();
        TFmPrincipal& assistente_;
        std::chrono::steady_clock::time_point ultimoAtendimento_{};
        // The status line of the latest file copied, while the window has not shown it yet.
        std::optional<std::wstring> linhaDeCopia_;
    };
    PainelAssistente painel_{*this};
    install::TrocaPainel trocaPainel_{painel_};
    DialogosRegistrados dialogosRegistrados_{Registro};
    // Read when the wizard opens, before any page is set.
    install::OfertaDoPacote oferta_;
};

}  // namespace wizard
