#pragma once
// The Firebird client library and the entry points of its C API that this program calls.
#include <string>

#include "db/ApiFirebird.h"
#include "db/Plataforma.h"

namespace db {

class ClienteFirebird {
public:
    // The client library of the program in `pastaDoPrograma` (see BibliotecaCliente), loaded on the
    // first call that succeeds and kept for the rest of the process: the client starts threads of
    // its own and must not be unloaded under them. A failed load keeps nothing and throws, so a
    // later call tries again.
    static const ClienteFirebird& Carrega(const std::wstring& pastaDoPrograma);

    // Throws os::Exception with `contexto`, a line break and the client's own text (fb_interpret)
    // when `status` reports an error.
    void Verifica(const api::ISC_STATUS* status, const std::wstring& contexto) const;

    api::isc_attach_database_t isc_attach_database;
    api::isc_detach_database_t isc_detach_database;
    api::isc_start_transaction_t isc_start_transaction;
    api::isc_rollback_transaction_t isc_rollback_transaction;
    api::isc_dsql_allocate_statement_t isc_dsql_allocate_statement;
    api::isc_dsql_prepare_t isc_dsql_prepare;
    api::isc_dsql_describe_t isc_dsql_describe;
    api::isc_dsql_execute_t isc_dsql_execute;
    api::isc_dsql_fetch_t isc_dsql_fetch;
    api::isc_dsql_free_statement_t isc_dsql_free_statement;
    api::fb_interpret_t fb_interpret;

private:
    explicit ClienteFirebird(BibliotecaCliente biblioteca);
    template <typename Funcao>
    Funcao Resolve(const char* nome) const;

    BibliotecaCliente biblioteca_;
};

}  // namespace db
