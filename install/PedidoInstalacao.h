#pragma once
// An installation as a value: the folders and the run's stamp the engine's operations work with.
// The wizard builds it from its pages; the engine reads no window.
#include <string>

namespace install {

struct PedidoInstalacao {
    std::wstring sSistema;     // the system folder, ending with a backslash
    std::wstring sPacote;      // the package folder "Arquivos", ending with a backslash
    std::wstring sRaizBackup;  // where the runs' backup folders go; empty: the system folder's "Backup\"
    std::wstring sDataHora;    // the run's stamp, "yyyy_mm_dd_hh_nn" (and a suffix once claimed): its backup folder
};

// The backup root, ending with a backslash: the request's, or the system folder's "Backup\" when it
// has none (a package of modules only never asks for one).
std::wstring RaizDoBackup(const PedidoInstalacao& pedido);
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
