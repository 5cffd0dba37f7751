#pragma once
// What a run is about to do to the disk, looked at before anything is touched: the files it would
// replace that a program holds open, and the space its copies and backups need.
#include <string>
#include <vector>

struct PastaPrevista {
    std::wstring sOrigem;   // the folder copied (or backed up)
    std::wstring sDestino;  // where it goes; empty for a backup (only its size counts)
    bool bSubPastas;
};

struct Previsao {
    std::vector<std::wstring> emUso;  // files to be replaced that cannot be opened for writing now
    unsigned long long iBytes = 0;    // what the copies write and the backups take
};

// Copies: a file counts when its destination is missing or carries another time stamp (the copy
// rule); backups: every file counts.
Previsao PreveExecucao(const std::vector<PastaPrevista>& pastas);

// Before the run: while files are in use, the question names them and the programs that hold them
// ("Tentar novamente" looks again, "Cancelar" ends the run with the silent abort, nothing touched);
// then too little free space on the system's drive stops the run with both figures.
void VerificaAntesDaExecucao(const std::vector<PastaPrevista>& pastas, const std::wstring& sSistema);
