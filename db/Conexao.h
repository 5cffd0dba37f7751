#pragma once
// A connection to a Firebird database with its one transaction, as the installer's engine form
// holds them (IBDatabase1 and its default transaction): user systemuser, character set
// ISO8859_1, SQL dialect 1, no login prompt; the transaction reads committed record versions and
// does not wait for locks.
#include <string>

#include "db/ClienteFirebird.h"
#include "db/HandleFirebird.h"

namespace db {

class Conexao {
public:
    // Attaches to `nomeBanco` ("host:path" or "host/port:path") and starts the transaction.
    // Throws os::Exception with the client's text when the database cannot be opened; `senha` never
    // appears in a message.
    Conexao(const ClienteFirebird& cliente, const std::wstring& nomeBanco, const std::wstring& senha);
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    const ClienteFirebird& Cliente() const { return cliente_; }
    api::isc_db_handle* Banco() { return banco_.Endereco(); }
    api::isc_tr_handle* Transacao() { return transacao_.Endereco(); }

private:
    const ClienteFirebird& cliente_;
    HandleFirebird banco_;      // detached last,
    HandleFirebird transacao_;  // after the transaction is rolled back (it only ever reads).
};

}  // namespace db
