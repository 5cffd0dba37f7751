/*
 * Reads the repository folder from the database that arqcam.ini names. LeRepositorio opens a
 * connection and a query that live only for the call; ProcuraRepositorio wraps it and turns any
 * exception into an empty result.
 */
#include "db/Repositorio.h"

#include "db/Conexao.h"
#include "db/Consulta.h"

namespace db {

std::optional<std::wstring> LeRepositorio(const ClienteFirebird& cliente, const std::wstring& nomeBanco,
                                          const std::wstring& senha) {
    // Declared before the query, so the query is destroyed first, as a query must end before its
    // connection.
    Conexao IBDatabase1(cliente, nomeBanco, senha);
    Consulta QySel(IBDatabase1, L"Select ugrepositoriodados from ea where coalesce(ugrepositoriodados,'')<>''");
    if (!QySel.Proxima()) return std::nullopt;
    return QySel.Texto(0);
}

std::wstring ProcuraRepositorio(const std::wstring& pastaDoPrograma, const std::function<std::wstring()>& senha) {
    try {
        auto nomeBanco = PrimeiraLinha(pastaDoPrograma + L"arqcam.ini");
        if (!nomeBanco) return {};
        // senha() is called only after the ini file has named a database, so the user is not asked
        // for a password otherwise.
        return LeRepositorio(ClienteFirebird::Carrega(pastaDoPrograma), *nomeBanco, senha()).value_or(std::wstring());
    } catch (...) {
        // Nothing found is the answer: the wizard then lets the user choose the system folder.
        return {};
    }
}

}  // namespace db
