#pragma once
// The folder copies the engine's operations make, in the order they make them: what the look
// before a run measures (files in use, free space, the files the run's progress counts). It takes
// the operations' calls as the engine does, so a request's steps are laid out in one place only.
#include <string>
#include <vector>

#include "install/MotorInstalacao.h"
#include "install/VerificacaoPrevia.h"

namespace install {

// The report templates an installed module keeps when it is updated: the customer may have changed them.
inline const std::wstring kModelosDoCliente = L"DANFCE_CS.rtm;DanfePos.rtm;DanfePosHorizontal.rtm";

// The side products and the customers' own packages the package holds, in the order the system's
// installation and update copy them into the system folder (a customer's package after the
// standard ones, so it replaces them), each with the status line of its copy.
struct PastaAdicional {
    std::wstring sPasta;  // ending with a backslash
    std::wstring sStatus;
};
std::vector<PastaAdicional> PastasAdicionais(const std::wstring& sPacote);

class PlanoDeCopias : public MotorInstalacao {
public:
    // sBackup: this run's backup folder, ending with a backslash.
    PlanoDeCopias(const std::wstring& sPacote, const std::wstring& sSistema, const std::wstring& sBackup);

    void InstalaFirebird() override;
    void InstalaVersao(bool bNovaEstacao, const std::wstring& sArqCamCaminhoBanco) override;
    void BackupVersao() override;
    void AtualizaVersao() override;
    void InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool bDependencia, const std::wstring& sCab,
                           const std::wstring& sPasta) override;

    std::vector<PastaPrevista> pastas;

private:
    void Copia(const std::wstring& sOrigem, const std::wstring& sDestino, bool bSubPastas,
               const std::wstring& sPular = L"");
    void CopiaAdicionais();

    std::wstring A, S, B;
};

}  // namespace install
