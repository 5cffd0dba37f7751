#pragma once
// The installation operations the wizard's run calls, in the terms of its summary lines. The
// engine form implements them; tests of the run put a recorder in its place.
#include <string>

class MotorInstalacao {
public:
    virtual ~MotorInstalacao() = default;
    virtual void InstalaFirebird() = 0;
    virtual void InstalaVersao(bool bNovaEstacao, const std::wstring& sArqCamCaminhoBanco) = 0;
    virtual void BackupVersao() = 0;
    virtual void AtualizaVersao() = 0;
    virtual void InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia,
                                   const std::wstring& sCab, const std::wstring& sPasta) = 0;
};
