#pragma once
// An installation as a value: what the run does (its type, the database server, the system's version,
// the fiscal modules and their options, what opens at the end) and the folders and stamp the engine's
// operations work with. The wizard builds it from its pages, the unattended mode from its options;
// the engine reads no window.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "install/ModulosFiscais.h"
#include "install/MotorInstalacao.h"

namespace install {

// In the order of the wizard's first page.
enum class TipoDoPedido { PrimeiraInstalacao, Atualizacao, NovaEstacao };

// The types' names, in the enum's order: the wizard's first page lists them, messages name them.
inline constexpr std::array<const wchar_t*, 3> kNomesDosTipos = {L"Primeira Instalação", L"Atualização",
                                                                 L"Instalação de Nova Estação"};
inline const wchar_t* NomeDoTipo(TipoDoPedido tipo) { return kNomesDosTipos[static_cast<size_t>(tipo)]; }

// What the run does with one fiscal module.
struct OpcoesDoModulo {
    bool bInstalar = false;
    // Only its dependency installer: its files are left as they are.
    bool bApenasDependencias = false;
};

struct PedidoInstalacao {
    std::wstring sSistema;     // the system folder, ending with a backslash
    std::wstring sPacote;      // the package folder "Arquivos", ending with a backslash
    std::wstring sRaizBackup;  // where the runs' backup folders go; empty: the system folder's "Backup\"
    std::wstring sDataHora;    // the run's stamp, "yyyy_mm_dd_hh_nn" (and a suffix once claimed): its backup folder

    // An update backs up what it replaces and spares the customer's report templates; the others
    // install into an empty folder.
    TipoDoPedido tipo = TipoDoPedido::Atualizacao;
    // The system's version is left alone: only the modules (a package without the system, or the
    // person's choice "Somente pacotes").
    bool bSomentePacotes = false;
    // A new workstation's main database, as the person typed it: the first line of its ArqCam.ini.
    std::wstring sArqCamCaminhoBanco{};
    bool bFirebird = false;
    // By position in kModulosFiscais.
    std::array<OpcoesDoModulo, kModulosFiscais.size()> modulos{};
    // The system's Sistema.exe is opened when the run ends well.
    bool bAbrirSistema = false;
};

// One step of a request's run: its line in the summary the person reads, whether it backs something
// up, and the engine's operation that carries it out.
struct PassoDoPedido {
    std::wstring sResumo;
    bool bBackup;
    std::function<void(MotorInstalacao&)> Executa;
};

// The request's steps in the order of the run: the database server, the system's version (its
// backup and update, or its installation), then each module chosen in the table's order (its backup
// and update, or its installation).
std::vector<PassoDoPedido> PassosDoPedido(const PedidoInstalacao& pedido);
// The summary: one line per step.
std::vector<std::wstring> LinhasDoResumo(const PedidoInstalacao& pedido);
// Whether some step backs up (the run's backup folder is needed for it).
bool PedidoComBackup(const PedidoInstalacao& pedido);
// Carries the steps out in order on the engine given. An operation that gives up raises (the
// silent abort after its message): the remaining steps are not run.
void ExecutaPedido(const PedidoInstalacao& pedido, MotorInstalacao& motor);

// The backup root, ending with a backslash: the request's, or the system folder's "Backup\" when it
// has none (a package of modules only never asks for one).
std::wstring RaizDoBackup(const PedidoInstalacao& pedido);
// The stamp of a run that starts now, "yyyy_mm_dd_hh_nn" (local time): names its backup folder.
std::wstring CarimboDaExecucao();
// This run's backup folder: the backup root, the run's stamp and a backslash.
std::wstring PastaDoBackup(const PedidoInstalacao& pedido);

// Claims this run's backup folder under the backup root (made with all its levels when missing) and
// returns its name: the run's time stamp, or, when that name is taken (an earlier run of the same
// minute, an update that was cut off and run again, or anything else put there), the stamp with the
// first free suffix "_2", "_3"... The folder is made here, by this call: one that already exists,
// a link included, is never taken, so a backup is never overwritten and nothing prepared by
// someone else receives the run's files. Throws os::EOSError when no folder can be made there.
std::wstring ReservaPastaDoBackup(const std::wstring& sRaiz, const std::wstring& sDataHora);

}  // namespace install
