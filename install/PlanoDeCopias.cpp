/*
 * Records, instead of performing, the folder copies each engine operation would make: every
 * override turns its call into PastaPrevista entries appended, in call order, to the public list
 * pastas. A is the package folder, S the system folder and B the run's backup folder, as given to
 * the constructor; paths are built by plain concatenation, so each must end with a backslash.
 * PastasAdicionais lists the side products' and customers' package folders that exist in the
 * package, and both version operations plan them after the standard folders.
 */
#include "install/PlanoDeCopias.h"

#include "base/Texto.h"
#include "install/BplsEspecificas.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"

namespace install {

std::vector<PastaAdicional> PastasAdicionais(const std::wstring& sPacote) {
    std::vector<PastaAdicional> pastas;
    // The four side products in this fixed order; a folder the package lacks is left out rather
    // than planned as an empty copy.
    for (const wchar_t* produto : {L"OrvSMS", L"OrvBackup", L"Sped", L"Cupom"}) {
        const std::wstring pasta = sPacote + produto + L"\\";
        if (os::PastaExiste(pasta))
            pastas.push_back(
                {pasta, L"Atualizando Versão " + std::wstring(produto) + L"....\rCopiando Arquivos do sistema..."});
    }
    for (std::wstring_view entrada : BplsEspecificas) {
        // Each customer package folder is "BPL_" plus the field of index 1 of its entry split at
        // backslashes; only folders present in the package are listed, after all side products.
        const std::wstring pasta = sPacote + L"BPL_" + PegaCampo(std::wstring(entrada), L'\\', 1) + L"\\";
        if (os::PastaExiste(pasta))
            pastas.push_back({pasta, L"Atualizando Versão ESPECÍFICA....\rCopiando Arquivos de Componentes..."});
    }
    return pastas;
}

PlanoDeCopias::PlanoDeCopias(const std::wstring& sPacote, const std::wstring& sSistema, const std::wstring& sBackup)
    : A(sPacote), S(sSistema), B(sBackup) {}

void PlanoDeCopias::Copia(const std::wstring& sOrigem, const std::wstring& sDestino, bool bSubPastas,
                          const std::wstring& sPular) {
    pastas.push_back({sOrigem, sDestino, bSubPastas, sPular});
}

void PlanoDeCopias::CopiaAdicionais() {
    // Every additional folder goes flat into the system folder (no subfolders); the status text is
    // not used by the plan.
    for (const PastaAdicional& adicional : PastasAdicionais(A)) Copia(adicional.sPasta, S, false);
}

void PlanoDeCopias::InstalaFirebird() {
    // When the package carries the Firebird_exe\Firebird.exe installer nothing is planned here;
    // only the Firebird folder, with its subfolders, is a planned copy.
    if (!os::ArquivoExiste(A + L"Firebird_exe\\Firebird.exe")) Copia(A + L"Firebird\\", S + L"Firebird\\", true);
}

void PlanoDeCopias::InstalaVersao(bool bNovaEstacao, const std::wstring&) {
    Copia(A + L"Versao_DLL\\", S, false);
    // A new workstation gets no copy of BaseVazia into DataBases\; every other version folder goes
    // flat into the system folder.
    if (!bNovaEstacao) Copia(A + L"BaseVazia\\", S + L"DataBases\\", false);
    Copia(A + L"Versao_Sistema\\", S, false);
    Copia(A + L"Versao_Componentes\\", S, false);
    CopiaAdicionais();
}

void PlanoDeCopias::AtualizaVersao() {
    for (const wchar_t* pasta : {L"Versao_Sistema\\", L"Versao_DLL\\", L"Versao_Componentes\\"})
        Copia(A + pasta, S, false);
    CopiaAdicionais();
}

void PlanoDeCopias::BackupVersao() {
    for (const wchar_t* pasta : {L"", L"NorvDev\\", L"OrvRel\\"}) Copia(S + pasta, B + pasta, false);
}

void PlanoDeCopias::InstalaComponente(bool bAtualizacao, bool bBackup, bool bArquivos, bool, const std::wstring&,
                                      const std::wstring& sPasta) {
    // The backup is planned before the module's files, matching the order the operation replaces
    // them; both copies include subfolders.
    if (bBackup) Copia(S + sPasta + L"\\", B + sPasta + L"\\", true);
    if (bArquivos) Copia(A + sPasta + L"\\", S + sPasta + L"\\", true, bAtualizacao ? kModelosDoCliente : L"");
}

}  // namespace install
