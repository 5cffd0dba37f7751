#pragma once
// What a run is about to do to the disk, looked at before anything is touched: the files it would
// replace that a program holds open, and the space its copies and backups need.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "os/Excecoes.h"

namespace install {

struct PastaPrevista {
    std::wstring sOrigem;   // the folder copied (or backed up)
    std::wstring sDestino;  // where it goes
    bool bSubPastas;
    std::wstring sPular;  // the copy's skip list
};

// What a run's copies need on one volume (a drive, a mounted folder, a network share).
struct EspacoNaUnidade {
    std::wstring sUnidade;                 // its root as the system names it: "C:\", "\\srv\dados\"
    unsigned long long iAcrescimo = 0;  // what the files add: a new file whole, a replaced one over the old
    // Room for the largest replacement: its new copy is written whole beside the old file, which frees
    // its place only then, so the drive holds both for a moment (the smaller of the two on top of
    // what the file adds).
    unsigned long long iFolga = 0;
    unsigned long long Necessario() const { return iAcrescimo + iFolga; }
};

struct Previsao {
    std::vector<std::wstring> emUso;   // files to be replaced that cannot be opened for writing now
    unsigned long long iArquivos = 0;  // the files the copies (and backups) will write
    unsigned long long iBytes = 0;     // and their size
    std::vector<EspacoNaUnidade> unidades;  // per destination volume, in the order first met
};

// The run's progress over what PreveExecucao counted. Each file weighs its size plus a fixed cost
// (creating a file takes time however small it is), so the end comes with the last file whatever
// its size. Nothing to copy is done from the start.
class ProgressoDaExecucao {
public:
    static constexpr unsigned long long kCustoPorArquivo = 16 * 1024;
    static constexpr int kEscala = 1000;

    void Inicia(const Previsao& previsao) {
        total_ = previsao.iBytes + previsao.iArquivos * kCustoPorArquivo;
        feito_ = 0;
    }
    // A file written; a run that writes more than was foreseen (a retried copy) stops at the end.
    void Avanca(unsigned long long iBytes) { feito_ = std::min(total_, feito_ + iBytes + kCustoPorArquivo); }
    // From 0 to kEscala.
    int Posicao() const { return total_ == 0 ? kEscala : static_cast<int>(feito_ * kEscala / total_); }
    int Porcento() const { return Posicao() / (kEscala / 100); }

private:
    unsigned long long total_ = 0, feito_ = 0;
};

// The files the copies will write, by the copy's own rules (folders left out, skip list, the
// updater, an existing database, the time stamps), in the order given: a file that an earlier
// copy of the same run writes counts with the time that copy gives it.
Previsao PreveExecucao(const std::vector<PastaPrevista>& pastas);

// The refusal of a package that does not match its manifest, after its message: nothing was touched.
// A silent abort, so the wizard goes back to the summary as for any refusal of the look; the
// unattended mode tells it apart (the package refused, not a step failed).
class EPacoteRecusado : public os::EAbort {};

// Before the run, with the status line "Verificando arquivos antes da instalação..." and the window
// answering while the folders are walked: first the package folder sPacote against its manifest
// (install/ManifestoPacote.h): what does not match goes to the status lines, one by one, and the first
// ones to an error, and the check raises EPacoteRecusado; while files are in use, the question names them and the
// programs that hold them ("Tentar novamente" looks again, "Cancelar" ends the check with the silent
// abort, nothing touched); then a volume without room for what the run writes there stops it with
// the figures of each such drive. Returns what the run will copy.
Previsao VerificaAntesDaExecucao(const std::wstring& sPacote, const std::vector<PastaPrevista>& pastas);

// The volume a path lies on, found from its nearest folder that exists (a destination may not exist
// yet): the root of its drive, mounted folder or share, ending with a backslash.
std::wstring UnidadeDe(const std::wstring& sCaminho);
// The volume as a message names it: "C:" for a drive's root, otherwise its root.
std::wstring NomeDaUnidade(const std::wstring& sUnidade);
// The free space the volume gives this user; none when the system cannot tell.
std::optional<unsigned long long> EspacoLivre(const std::wstring& sUnidade);
// A size for a message, in KB below 10 MB, else in MB; rounded up (what is needed) or down (what is
// free), so a shortage never reads as equal figures.
std::wstring TextoDeTamanho(unsigned long long iBytes, bool bArredondaParaCima);

}  // namespace install
