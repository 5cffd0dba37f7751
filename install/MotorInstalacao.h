#pragma once
// The installation operations a request's steps call (install/PedidoInstalacao.h), in the terms of
// its summary lines. The engine (install::Motor) implements them; the look before a run
// (PlanoDeCopias) and the tests of the run put a recorder in its place.
#include <string>

namespace install {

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

}  // namespace install
