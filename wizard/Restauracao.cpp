// The way back from a run that failed or was cut off: the run's journal undone (install/Restauracao.h),
// offered at the end of a failed run and when the wizard opens on a run that never ended.
#include "base/Texto.h"
#include "dialogs/Mensagens.h"
#include "install/Diario.h"
#include "install/PedidoInstalacao.h"
#include "install/Restauracao.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "ui/Dialogos.h"
#include "wizard/FmPrincipal.h"

namespace wizard {

// Undoes the run whose journal is in sPastaExecucao, against the system folder typed on the page,
// and tells the user how it went; errors are written to the log passed in, which may not be the
// form's own.
void TFmPrincipal::RestauraExecucao(const std::wstring& sPastaExecucao, install::RegistroInstalacao& registro) {
    // Trimmed and given a final backslash, so the restore sees the folder in the same form as the
    // rest of the wizard.
    const std::wstring sistema = os::ComBarraFinal(base::Apara(edDirOrvana.Text()));
    try {
        const install::ResultadoRestauracao resultado = install::Restaura(sPastaExecucao, sistema, registro);
        // The run's type, as the restore reports it, only picks the wording: an install into an
        // empty folder is undone, and anything else returns to the previous version.
        const bool primeira = install::InstalouEmPastaVazia(resultado.sTipo);
        // Items still pending end here with a warning and no success message; the journal stays,
        // so a later start offers the restore again.
        if (!resultado.Completa()) {
            ui::Aviso(L"A restauração não terminou: " + std::to_wstring(resultado.pendentes.size()) +
                      L" item(ns) não puderam ser desfeitos:" + base::ListaResumida(resultado.pendentes, 10) +
                      L"\rFeche os programas que usam esses arquivos e execute o instalador novamente: a restauração "
                      L"será oferecida outra vez.");
            return;
        }
        std::wstring texto = primeira ? L"A instalação foi desfeita." : L"A versão anterior foi restaurada.";
        // Items that could not be reversed do not make the restore incomplete; they are listed
        // after the success text.
        if (!resultado.irreversiveis.empty())
            texto += L"\rNão foram desfeitos (veja o registro da instalação):" +
                     base::ListaResumida(resultado.irreversiveis, 10);
        dialogs::MostraInformacao(texto);
    } catch (const install::ERestauracaoRecusada& erro) {
        registro.Escreve(L"Erro", erro.Mensagem());
        ui::Aviso(erro.Mensagem());
    } catch (const os::Exception& erro) {
        const std::wstring texto = L"A restauração parou: " + erro.Mensagem() +
                                   L"\rExecute o instalador novamente: a restauração será oferecida outra vez.";
        registro.Escreve(L"Erro", texto);
        ui::Aviso(texto);
    }
}

// Only a run of this session that recorded a journal with changes can be undone.
bool TFmPrincipal::PodeRestaurar() const {
    return !execucao_.PastaDoDiario().empty() && install::ExecucaoComMudancas(execucao_.PastaDoDiario());
}

// Returns whether the user said yes, not whether the restore completed; sAntes comes before the
// question.
bool TFmPrincipal::PerguntaERestaura(const std::wstring& sAntes) {
    const std::wstring pergunta = install::InstalouEmPastaVazia(execucao_.TipoDaExecucao())
                                      ? L"Desfazer a instalação (remover o que ela criou)?"
                                      : L"Restaurar a versão anterior?";
    if (install::Painel().Pergunta(sAntes + pergunta, {L"Sim", L"Não"}) != L"Sim") return false;
    RestauraExecucao(execucao_.PastaDoDiario(), Registro);
    return true;
}

void TFmPrincipal::OfereceRestauracaoPendente() {
    const std::wstring sistema = base::Apara(edDirOrvana.Text());
    if (sistema.empty()) return;
    // Only the system folder and the backup field are filled, which is enough to work out the
    // backup root.
    const install::PedidoInstalacao pedido{os::ComBarraFinal(sistema), L"", EdBackup.Text(), L""};
    const std::optional<std::wstring> ultima = install::UltimaExecucao(install::RaizDoBackup(pedido));
    if (!ultima || !install::ExecucaoInacabada(*ultima)) return;
    if (install::Painel().Pergunta(L"A última instalação em " + pedido.sSistema +
                              L" não terminou (o instalador foi encerrado ou o computador desligou durante a "
                              L"instalação): os arquivos do sistema podem estar misturados entre duas versões.\r"
                              L"Registro da instalação: " + install::ArquivoDoRegistro(ultima) +
                              L"\r\rRestaurar a versão anterior?",
                          {L"Sim", L"Não"}) != L"Sim")
        return;
    // The restore's lines go into that run's own log, beside its journal.
    install::RegistroInstalacao registro;
    // The restore goes ahead even when that log cannot be opened.
    try {
        registro.Abre(install::ArquivoDoRegistro(ultima));
    } catch (const os::Exception&) {
    }
    RestauraExecucao(*ultima, registro);
}

}  // namespace wizard
