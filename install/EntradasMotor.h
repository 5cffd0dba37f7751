#pragma once
// What the engine's operations read from the wizard and the package when they start, and where they
// report: shared by the system, module and database-server operations.
#include <string>

struct EntradasMotor {
    std::wstring sSistema;  // edDirOrvana: the system folder, ending with a backslash
    std::wstring sPacote;   // sPastaArquivos: the package folder, ending with a backslash
};

// Reads the panel's folders. An empty system folder (the engine form's buttons in a tool mode)
// is refused with an error and the silent abort: every path would become relative to whatever the
// current folder happens to be, and the system, its databases and ArqCam.ini would land there.
EntradasMotor LeEntradasMotor();

// This run's backup folder: the backup root, the run's time stamp and a backslash. Without a backup
// root (a package of modules only never asks for one) the root is the system folder's "Backup\",
// created as the wizard creates it when the user leaves the field empty.
std::wstring PastaDoBackupDaExecucao(const EntradasMotor& entradas);
// The backup root: the panel's, or the system folder's "Backup\" when it has none.
std::wstring RaizDoBackup(const std::wstring& sSistema);

// Claims this run's backup folder under the backup root (made with all its levels when missing) and
// returns its name: the run's time stamp, or, when that name is taken (an earlier run of the same
// minute, an update that was cut off and run again, or anything else put there), the stamp with the
// first free suffix "_2", "_3"... The folder is made here, by this call: one that already exists,
// a link included, is never taken, so a backup is never overwritten and nothing prepared by
// someone else receives the run's files. Throws os::EOSError when no folder can be made there.
std::wstring ReservaPastaDoBackup(const std::wstring& sRaiz, const std::wstring& sDataHora);

// The panel's status line (the wizard's LbStatus).
void MostraStatus(const std::wstring& sTexto);
