#include "app/Silencioso.h"

#include <optional>

#include "app/CodigosSaida.h"
#include "app/DialogosSemJanela.h"
#include "app/OpcoesSilencioso.h"
#include "app/PainelSilencioso.h"
#include "app/PedidoSilencioso.h"
#include "app/SaidaConsole.h"
#include "app/SemJanelas.h"
#include "base/Configuracoes.h"
#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/ExecucaoDoPedido.h"
#include "install/ModulosFiscais.h"
#include "install/OfertaDoPacote.h"
#include "install/PedidoInstalacao.h"
#include "install/RegistroInstalacao.h"
#include "install/Restauracao.h"
#include "install/VerificacaoPrevia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "wizard/DialogosRegistrados.h"

namespace app {

namespace {

// The look and the run of the request, as the wizard's installing page makes them, in one attempt:
// the log opens first, in the run's backup folder where the technician looks for it, and records
// the look as well.
void InstalaPedido(install::PedidoInstalacao pedido, const std::optional<std::wstring>& arquivoRegistro,
                  install::RegistroInstalacao& registro, PainelSilencioso& painel) {
    install::ExecucaoDoPedido execucao(registro);
    execucao.sArquivoRegistro = arquivoRegistro.value_or(L"");
    execucao.Reserva(pedido);
    painel.Inicia(install::VerificaPedido(pedido));
    execucao.Executa(pedido, nullptr, painel.NaoCopiados());
}

int Executa(const OpcoesSilencioso& opcoes, install::RegistroInstalacao& registro, PainelSilencioso& painel) {
    std::optional<install::PedidoInstalacao> pedido;
    try {
        // As the wizard opens: the package beside the program, the run's stamp.
        const std::wstring programa = os::PastaDoPrograma();
        const install::OfertaDoPacote oferta = install::LeOfertaDoPacote(install::PastaDoPacote(programa), programa);
        for (const std::wstring& aviso : oferta.avisos) registro.Escreve(L"Aviso", aviso);
        pedido = PedidoDasOpcoes(oferta, opcoes, install::CarimboDaExecucao());
        if (!pedido) return kSaidaValidacaoRecusada;
    } catch (const RecusaDasOpcoes& recusa) {
        registro.Escreve(L"Erro", recusa.sMotivo);
        return kSaidaValidacaoRecusada;
    } catch (const os::Exception& erro) {
        // Nothing was installed yet: the checks could not be made.
        registro.Escreve(L"Erro", erro.Mensagem());
        return kSaidaValidacaoRecusada;
    }
    try {
        InstalaPedido(*pedido, opcoes.sRegistro, registro, painel);
    } catch (const install::EPacoteRecusado&) {
        // Refused before anything was touched; the files that do not match are in the log.
        registro.Escreve(L"Erro", L"O pacote foi recusado: nada foi instalado.");
        return kSaidaValidacaoRecusada;
    } catch (const os::EAbort&) {
        // Its message is in the log already.
        registro.Escreve(L"Erro", L"A instalação foi interrompida.");
        return kSaidaPassoFalhou;
    } catch (const os::Exception& erro) {
        registro.Escreve(L"Erro", erro.Mensagem());
        return kSaidaPassoFalhou;
    }
    if (!painel.NaoCopiados().empty()) {
        registro.Escreve(L"Erro", L"A instalação terminou, mas " + std::to_wstring(painel.NaoCopiados().size()) +
                                      L" arquivo(s) não puderam ser copiados.");
        return kSaidaPassoFalhou;
    }
    registro.Escreve(L"Informação", L"Processo concluído com sucesso.");
    return kSaidaConcluida;
}

int ArgumentosInvalidos(const std::wstring& sMotivo) {
    EscreveNaSaida(sMotivo);
    EscreveNaSaida(L"Use \"Instalador_Orvana.exe -Silencioso -?\" para ver as opções.");
    return kSaidaArgumentosInvalidos;
}

// -Restaurar: the last run of the system folder (under its backup root), or the run folder named,
// undone from its journal. No window and no question: the checks refuse, the log says what was done.
int ExecutaRestauracao(const OpcoesSilencioso& opcoes) {
    const install::PedidoInstalacao pedido{os::ComBarraFinal(opcoes.sPasta.value_or(L"C:\\Norvik\\")), L"",
                                           opcoes.sBackup.value_or(L""), L""};
    std::optional<std::wstring> execucao;
    if (!opcoes.sRestaurar->empty())
        execucao = os::ComBarraFinal(*opcoes.sRestaurar);
    else
        execucao = install::UltimaExecucao(install::RaizDoBackup(pedido));
    install::RegistroInstalacao registro;
    registro.Eco = EscreveNaSaida;
    // The restore's lines follow the run's own log, when there is a run's journal to restore.
    const bool comDiario = execucao && os::ArquivoExiste(*execucao + install::kArquivoDoDiario);
    const std::wstring arquivo =
        opcoes.sRegistro.value_or(install::ArquivoDoRegistro(comDiario ? execucao : std::nullopt));
    try {
        registro.Abre(arquivo);
    } catch (const os::Exception& erro) {
        return ArgumentosInvalidos(L"O registro da restauração não pôde ser criado em " + arquivo + L": " +
                                           erro.Mensagem());
    }
    registro.Escreve(L"Início", L"Instalador Orvana 3, restauração silenciosa de " + pedido.sSistema);
    int codigo = kSaidaConcluida;
    if (!execucao) {
        registro.Escreve(L"Erro", L"Não há instalação com diário em " + install::RaizDoBackup(pedido) +
                                      L": nada a restaurar. Nada foi alterado.");
        codigo = kSaidaRestauracaoRecusada;
    } else {
        try {
            const install::ResultadoRestauracao resultado = install::Restaura(*execucao, pedido.sSistema, registro);
            if (!resultado.Completa()) codigo = kSaidaRestauracaoIncompleta;
        } catch (const install::ERestauracaoRecusada& erro) {
            registro.Escreve(L"Erro", erro.Mensagem());
            codigo = kSaidaRestauracaoRecusada;
        } catch (const os::Exception& erro) {
            registro.Escreve(L"Erro", L"A restauração parou: " + erro.Mensagem());
            codigo = kSaidaRestauracaoIncompleta;
        }
    }
    registro.Escreve(L"Fim", L"código de saída " + std::to_wstring(codigo));
    if (registro.Aberto()) EscreveNaSaida(L"Registro da restauração: " + registro.Arquivo());
    return codigo;
}

}  // namespace

int ExecutaSilencioso(const std::vector<std::wstring>& argumentos) {
    OpcoesSilencioso opcoes;
    try {
        opcoes = InterpretaOpcoesSilencioso(argumentos);
    } catch (const os::Exception& erro) {
        return ArgumentosInvalidos(erro.Mensagem());
    }
    if (opcoes.bAjuda) {
        EscreveNaSaida(UsoDoModoSilencioso());
        return kSaidaConcluida;
    }
    if (opcoes.sRestaurar) return ExecutaRestauracao(opcoes);

    // No window is made: any dialog something would show is answered as nobody is there, and logged.
    install::RegistroInstalacao registro;
    registro.Eco = EscreveNaSaida;
    DialogosSemJanela semJanela;
    ui::TrocaDialogos trocaDialogos(semJanela);
    wizard::DialogosRegistrados dialogosRegistrados(registro);
    SemJanelas guarda([&registro](const std::wstring& classe) {
        registro.Escreve(L"Erro",
                         L"Uma janela (" + classe + L") foi impedida: a instalação silenciosa não abre janelas.");
    });
    try {
        VerificaChaves(opcoes);
    } catch (const os::Exception& erro) {
        return ArgumentosInvalidos(erro.Mensagem());
    }
    // Whatever the run does, no password reaches its log.
    const base::Configuracoes configuracoes = base::LeConfiguracoesComAvisos(
        os::PastaDoPrograma(), [&registro](const std::wstring& aviso) { registro.Escreve(L"Aviso", aviso); });
    install::OcultaSenhas(registro, configuracoes.sSenhaPadraoFirebird);
    if (opcoes.sRegistro) {
        try {
            registro.Abre(*opcoes.sRegistro);
        } catch (const os::Exception& erro) {
            return ArgumentosInvalidos(L"O registro da instalação não pôde ser criado em " + *opcoes.sRegistro +
                                       L": " + erro.Mensagem());
        }
    }
    std::wstring linha = L"Instalador Orvana 3, instalação silenciosa:";
    for (const std::wstring& argumento : argumentos) linha += L" " + argumento;
    registro.Escreve(L"Início", linha);

    int codigo;
    {
        PainelSilencioso painel(registro);
        install::TrocaPainel trocaPainel(painel);
        // The programs the installation starts run hidden and within the limit; the log names the
        // one it waits for.
        install::ExecucaoDesassistida desassistida(
            std::chrono::seconds(opcoes.iLimitePrograma),
            [&registro](const std::wstring& sTexto) { registro.Escreve(L"Aguardando", sTexto); });
        codigo = Executa(opcoes, registro, painel);
    }
    // A run stopped before its backup folder was known still leaves its record, beside the program.
    if (!registro.Aberto()) {
        try {
            registro.Abre(install::ArquivoDoRegistro(std::nullopt));
        } catch (const os::Exception&) {
        }
    }
    registro.Escreve(L"Fim", L"código de saída " + std::to_wstring(codigo));
    if (registro.Aberto()) EscreveNaSaida(L"Registro da instalação: " + registro.Arquivo());
    return codigo;
}

}  // namespace app
