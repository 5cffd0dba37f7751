/*
 * Loads the Firebird client library once per process and looks up each C API entry point it needs
 * by name, keeping them as typed function pointers that the other classes call directly. Verifica
 * turns an error status vector, which every one of those calls fills, into an os::Exception that
 * carries the client's own messages.
 */
#include "db/ClienteFirebird.h"

#include "db/TextoLatin1.h"
#include "os/Excecoes.h"

namespace db {

template <typename Funcao>
Funcao ClienteFirebird::Resolve(const char* nome) const {
    // A null address means the library lacks this export, so the library is rejected with its path
    // and the function's name.
    void* endereco = biblioteca_.Funcao(nome);
    if (!endereco)
        throw os::Exception(L"A biblioteca \"" + biblioteca_.Caminho() +
                            L"\" não é um cliente do Firebird utilizável: falta a função " + DeLatin1(nome) + L".");
    return reinterpret_cast<Funcao>(endereco);
}

// Each Resolve throws on the first missing export, so a constructed client always has all eleven
// pointers set.
ClienteFirebird::ClienteFirebird(BibliotecaCliente biblioteca) : biblioteca_(std::move(biblioteca)) {
    isc_attach_database = Resolve<api::isc_attach_database_t>("isc_attach_database");
    isc_detach_database = Resolve<api::isc_detach_database_t>("isc_detach_database");
    isc_start_transaction = Resolve<api::isc_start_transaction_t>("isc_start_transaction");
    isc_rollback_transaction = Resolve<api::isc_rollback_transaction_t>("isc_rollback_transaction");
    isc_dsql_allocate_statement = Resolve<api::isc_dsql_allocate_statement_t>("isc_dsql_allocate_statement");
    isc_dsql_prepare = Resolve<api::isc_dsql_prepare_t>("isc_dsql_prepare");
    isc_dsql_describe = Resolve<api::isc_dsql_describe_t>("isc_dsql_describe");
    isc_dsql_execute = Resolve<api::isc_dsql_execute_t>("isc_dsql_execute");
    isc_dsql_fetch = Resolve<api::isc_dsql_fetch_t>("isc_dsql_fetch");
    isc_dsql_free_statement = Resolve<api::isc_dsql_free_statement_t>("isc_dsql_free_statement");
    fb_interpret = Resolve<api::fb_interpret_t>("fb_interpret");
}

const ClienteFirebird& ClienteFirebird::Carrega(const std::wstring& pastaDoPrograma) {
    // The pointer is never deleted, so the library stays loaded until the process ends. If the
    // constructor throws, the pointer stays null and the next call tries the load again.
    static const ClienteFirebird* carregado = nullptr;
    if (!carregado) carregado = new ClienteFirebird(BibliotecaCliente(pastaDoPrograma));
    return *carregado;
}

void ClienteFirebird::Verifica(const api::ISC_STATUS* status, const std::wstring& contexto) const {
    // An error vector starts with 1 followed by a nonzero code. For example, {1, 0, ...} is
    // success and returns without throwing.
    if (status[0] != 1 || status[1] == 0) return;
    std::wstring mensagem = contexto;
    const api::ISC_STATUS* posicao = status;
    char linha[1024];
    while (fb_interpret(linha, sizeof linha, &posicao) > 0) mensagem += L"\r\n" + DeLatin1(linha);
    throw os::Exception(mensagem);
}

}  // namespace db
