#pragma once
// What a run is about to do to the disk, looked at before anything is touched: the files it would
// replace that a program holds open, and the space its copies and backups need.
#include <algorithm>
#include <string>
#include <vector>

struct PastaPrevista {
    std::wstring sOrigem;   // the folder copied (or backed up)
    std::wstring sDestino;  // where it goes
    bool bSubPastas;
    std::wstring sPular;  // the copy's skip list
};

struct Previsao {
    std::vector<std::wstring> emUso;   // files to be replaced that cannot be opened for writing now
    unsigned long long iArquivos = 0;  // the files the copies (and backups) will write
    unsigned long long iBytes = 0;     // and their size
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

// Before the run: while files are in use, the question names them and the programs that hold them
// ("Tentar novamente" looks again, "Cancelar" ends the run with the silent abort, nothing touched);
// then too little free space on the system's drive stops the run with both figures. Returns what
// the run will copy.
Previsao VerificaAntesDaExecucao(const std::vector<PastaPrevista>& pastas, const std::wstring& sSistema);
