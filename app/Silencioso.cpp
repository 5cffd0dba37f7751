#include "app/Silencioso.h"

#include <optional>

#include "app/CodigosSaida.h"
#include "app/DialogosSemJanela.h"
#include "app/OpcoesSilencioso.h"
#include "app/Programa.h"
#include "app/SaidaConsole.h"
#include "app/SemJanelas.h"
#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/ModulosFiscais.h"
#include "install/PedidoInstalacao.h"
#include "install/RegistroInstalacao.h"
#include "install/Restauracao.h"
#include "install/VerificacaoPrevia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "wizard/FmPrincipal.h"

using install::EPacoteRecusado;
using install::ExecucaoDesassistida;
using install::kArquivoDoRegistro;
using install::kModulosFiscais;
using install::RegistroInstalacao;
using namespace app;

namespace {

const wchar_t* const kTipos[] = {L"Primeira Instalação", L"Atualização", L"Instalação de Nova Estação"};

// A choice the wizard would not let a person make, or one the package cannot serve: the run stops
// before anything is touched.
struct Recusa {
    std::wstring sMotivo;
};

// The module's position in kModulosFiscais, or none for a key no module has.
std::optional<size_t> AchaModulo(const std::wstring& chave) {
    for (size_t i = 0; i < kModulosFiscais.size(); ++i)
        if (os::MesmoNome(kModulosFiscais[i].chaveOpcao, chave)) return i;
    return std::nullopt;
}

// Unknown module keys are a typing error, found before the package is even looked at.
void VerificaChaves(const OpcoesSilencioso& opcoes) {
    std::vector<std::wstring> chaves = opcoes.apenasDependencias;
    if (opcoes.modulos) chaves.insert(chaves.end(), opcoes.modulos->begin(), opcoes.modulos->end());
    for (const std::wstring& chave : chaves)
        if (!AchaModulo(chave))
            throw os::Exception(L"Módulo desconhecido \"" + chave + L"\": os módulos são " +
                                ChavesDosModulos(L", ", L" e ") + L".");
}

// A choice the options make where the wizard has a check box: refused where a person could not
// change that box.
bool Escolhe(const ui::CheckBox& caixa, bool valor, const std::wstring& motivoSeTravada) {
    if (caixa.Checked() != valor && !caixa.Enabled()) throw Recusa{motivoSeTravada};
    return valor;
}

// The first page: the type goes through the wizard's own handler, which gives each type its
// defaults (the folder, the database server, the modules preselected).
void AplicaTipo(TFmPrincipal& f, const OpcoesSilencioso& opcoes) {
    if (!opcoes.iTipo) return;
    if (!f.jvwPageSistema.Enabled())
        throw Recusa{
            L"O pacote não traz o sistema (Versao_Sistema\\Sistema.exe): só os módulos são atualizados, "
            L"e a opção -Tipo não se aplica."};
    if (f.CkTipoInstalacao.ItemIndex() != *opcoes.iTipo && !f.CkTipoInstalacao.Enabled())
        throw Recusa{L"O tipo de instalação está fixado em \"" + std::wstring(kTipos[f.CkTipoInstalacao.ItemIndex()]) +
                     L"\" (pacote específico de um cliente ou arqcam.ini ao lado do instalador)."};
    f.CkTipoInstalacao.SetItemIndex(*opcoes.iTipo);
}

void AplicaSistema(const TFmPrincipal& f, const OpcoesSilencioso& opcoes, install::PedidoInstalacao& pedido) {
    if (!f.jvwPageSistema.Enabled()) {
        if (opcoes.sPasta || opcoes.sBackup || opcoes.sBanco || opcoes.bSomentePacotes)
            throw Recusa{
                L"O pacote não traz o sistema: as opções -Pasta, -Backup, -Banco e -SomentePacotes não se aplicam "
                L"(os módulos vão para C:\\Norvik\\)."};
        return;
    }
    if (opcoes.sPasta && *opcoes.sPasta != pedido.sSistema) {
        if (!f.edDirOrvana.Enabled())
            throw Recusa{L"O diretório do sistema é o repositório de dados configurado: " + pedido.sSistema};
        pedido.sSistema = *opcoes.sPasta;
    }
    if (opcoes.sBanco) {
        if (pedido.tipo != install::TipoDoPedido::NovaEstacao)
            throw Recusa{L"A opção -Banco vale só para a Instalação de Nova Estação."};
        pedido.sArqCamCaminhoBanco = *opcoes.sBanco;
    }
    if (opcoes.sBackup) {
        if (pedido.tipo != install::TipoDoPedido::Atualizacao)
            throw Recusa{L"A opção -Backup vale só para a Atualização."};
        pedido.sRaizBackup = *opcoes.sBackup;
    }
    if (opcoes.bSomentePacotes) {
        if (!f.ckSomentePacotes.Visible())
            throw Recusa{L"O pacote não traz módulos fiscais: a opção -SomentePacotes não se aplica."};
        pedido.bSomentePacotes = true;
    }
}

void AplicaModulos(TFmPrincipal& f, const OpcoesSilencioso& opcoes, install::PedidoInstalacao& pedido) {
    auto modulos = f.Modulos();
    const bool atualizacao = pedido.tipo == install::TipoDoPedido::Atualizacao;
    if (opcoes.modulos) {
        for (size_t i = 0; i < modulos.size(); ++i) {
            const TFmPrincipal::Modulo& modulo = modulos[i];
            bool escolhido = false;
            for (const std::wstring& chave : *opcoes.modulos)
                escolhido = escolhido || os::MesmoNome(modulo.chaveOpcao, chave);
            if (!modulo.pagina.Enabled()) {
                if (escolhido) throw Recusa{L"O pacote não traz o módulo " + std::wstring(modulo.sCab) + L"."};
                continue;
            }
            pedido.modulos[i].bInstalar =
                Escolhe(modulo.instalar, escolhido,
                        atualizacao ? L"O módulo " + std::wstring(modulo.sCab) +
                                          L" instalado já está na versão do pacote: não há o que atualizar."
                                    : L"Na primeira instalação todos os módulos do pacote são instalados: o módulo " +
                                          std::wstring(modulo.sCab) + L" não pode ficar de fora.");
        }
    }
    for (const std::wstring& chave : opcoes.apenasDependencias) {
        const size_t i = *AchaModulo(chave);
        const TFmPrincipal::Modulo& modulo = modulos[i];
        if (!pedido.modulos[i].bInstalar)
            throw Recusa{L"O módulo " + std::wstring(modulo.sCab) + L" não está entre os que serão instalados."};
        pedido.modulos[i].bApenasDependencias = Escolhe(
            modulo.apenasDependencias, true, L"O módulo " + std::wstring(modulo.sCab) + L" não pode ser mudado.");
    }
}

// The request of the options, page by page with the wizard's own checks, over what the wizard would
// choose for the package and the type. None when a check refused (its message is in the log).
std::optional<install::PedidoInstalacao> PedidoDasOpcoes(TFmPrincipal& f, const OpcoesSilencioso& opcoes) {
    bool parar = false;
    AplicaTipo(f, opcoes);
    f.jvwPageBoasVindasNextButtonClick(parar);
    if (parar) return std::nullopt;
    install::PedidoInstalacao pedido = f.Pedido();
    if (opcoes.bFirebird) {
        if (*opcoes.bFirebird && !f.jvFirebird.Enabled()) throw Recusa{L"O pacote não traz o Firebird."};
        if (f.jvFirebird.Enabled())
            pedido.bFirebird = Escolhe(f.CkInstalarFirebird, *opcoes.bFirebird,
                                       L"Num pacote só de módulos o Firebird é sempre instalado.");
    }
    AplicaSistema(f, opcoes, pedido);
    if (f.jvwPageSistema.Enabled() && !f.ConfereSistema(pedido)) return std::nullopt;
    AplicaModulos(f, opcoes, pedido);
    // Nobody is there to use the system when the run ends.
    pedido.bAbrirSistema = false;
    return pedido;
}

int Executa(TFmPrincipal& f, const OpcoesSilencioso& opcoes) {
    RegistroInstalacao& registro = f.Registro;
    f.FormShow();
    std::optional<install::PedidoInstalacao> pedido;
    try {
        pedido = PedidoDasOpcoes(f, opcoes);
        if (!pedido) return kSaidaValidacaoRecusada;
    } catch (const Recusa& recusa) {
        registro.Escreve(L"Erro", recusa.sMotivo);
        return kSaidaValidacaoRecusada;
    } catch (const os::Exception& erro) {
        // Nothing was installed yet: the checks could not be made.
        registro.Escreve(L"Erro", erro.Mensagem());
        return kSaidaValidacaoRecusada;
    }
    try {
        f.ExecutaPassos(*pedido);
    } catch (const EPacoteRecusado&) {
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
    if (!f.sNaoCopiados.empty()) {
        registro.Escreve(L"Erro", L"A instalação terminou, mas " + std::to_wstring(f.sNaoCopiados.size()) +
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
    RegistroInstalacao registro;
    registro.Eco = EscreveNaSaida;
    // The restore's lines follow the run's own log; without the run's journal, beside the program.
    const std::wstring arquivo =
        opcoes.sRegistro ? *opcoes.sRegistro
        : execucao && os::ArquivoExiste(*execucao + install::kArquivoDoDiario)
            ? *execucao + kArquivoDoRegistro
            : os::PastaDoPrograma() + kArquivoDoRegistro;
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

    // In place before the forms exist: the wizard logs what its dialogs show, and shows nothing.
    DialogosSemJanela semJanela;
    ui::TrocaDialogos trocaDialogos(semJanela);
    RegistroInstalacao* registro = nullptr;
    SemJanelas guarda([&registro](const std::wstring& classe) {
        const std::wstring texto =
            L"Uma janela (" + classe + L") foi impedida: a instalação silenciosa não abre janelas.";
        registro ? registro->Escreve(L"Erro", texto) : EscreveNaSaida(texto);
    });
    CriaFormularios(ModoExecucao::Silencioso);
    TFmPrincipal& f = *FmPrincipal;
    registro = &f.Registro;
    f.Registro.Eco = EscreveNaSaida;
    try {
        VerificaChaves(opcoes);
    } catch (const os::Exception& erro) {
        return ArgumentosInvalidos(erro.Mensagem());
    }
    if (opcoes.sRegistro) {
        f.sArquivoRegistro = *opcoes.sRegistro;
        try {
            f.Registro.Abre(f.sArquivoRegistro);
        } catch (const os::Exception& erro) {
            return ArgumentosInvalidos(L"O registro da instalação não pôde ser criado em " + f.sArquivoRegistro +
                                       L": " + erro.Mensagem());
        }
    }
    std::wstring linha = L"Instalador Orvana 3, instalação silenciosa:";
    for (const std::wstring& argumento : argumentos) linha += L" " + argumento;
    f.Registro.Escreve(L"Início", linha);

    int codigo;
    {
        // The programs the installation starts run hidden and within the limit; the log names the
        // one it waits for.
        ExecucaoDesassistida desassistida(
            std::chrono::seconds(opcoes.iLimitePrograma),
            [&f](const std::wstring& sTexto) { f.Registro.Escreve(L"Aguardando", sTexto); });
        codigo = Executa(f, opcoes);
    }
    // A run stopped before its backup folder was known still leaves its record, beside the program.
    if (!f.Registro.Aberto()) {
        try {
            f.Registro.Abre(f.sPastaDoPrograma + kArquivoDoRegistro);
        } catch (const os::Exception&) {
        }
    }
    f.Registro.Escreve(L"Fim", L"código de saída " + std::to_wstring(codigo));
    if (f.Registro.Aberto()) EscreveNaSaida(L"Registro da instalação: " + f.Registro.Arquivo());
    return codigo;
}
