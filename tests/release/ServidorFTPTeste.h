#pragma once
// A real FTP server for one test: tools/servidor-ftp.py (Debian's python3-pyftpdlib) started under
// /usr/bin/python3 on a free port of 127.0.0.1, with an account of the test's own whose home is a
// test folder. It stops when the object goes.
#include <string>
#include <vector>

#include "tests/comum/PastaTeste.h"

struct ComportamentoFTP {
    int recusaEnviosApos = -1;           // refuse every upload once this many files were received
    bool truncaRecebidos = false;        // keep half of every file received, yet report success
    bool renomeiaSemSubstituir = false;  // refuse a rename onto an existing file, as some servers do
    bool recusaRenomearParcial = false;  // refuse to rename a ".parcial" file, for another reason
    bool repeteSenhaRecusada = false;    // repeat a refused password in its login refusal
};

class ServidorFTPTeste {
public:
    explicit ServidorFTPTeste(ComportamentoFTP comportamento = {});
    ~ServidorFTPTeste();
    ServidorFTPTeste(const ServidorFTPTeste&) = delete;
    ServidorFTPTeste& operator=(const ServidorFTPTeste&) = delete;

    int Porta() const { return porta_; }
    const std::wstring& Usuario() const { return usuario_; }
    const std::wstring& Senha() const { return senha_; }
    // The account's home folder (Windows path, ending with a backslash).
    std::wstring Raiz() const { return pasta_ / L"raiz\\"; }
    // Every command the server received, in order ("STOR /Default.exe.parcial"; PASS without its argument).
    std::vector<std::string> Comandos() const;

private:
    PastaTeste pasta_;
    std::wstring usuario_ = L"publicador";
    std::wstring senha_;
    int porta_ = 0;
};

// A port of 127.0.0.1 where nothing listens.
int PortaFechada();
