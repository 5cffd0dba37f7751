/*
 * Attaches to a Firebird database and starts its single read-only transaction. Both happen in the
 * constructor, through the function pointers of ClienteFirebird. The connection parameters go in a
 * byte block whose items are each a code, a length byte and a value. Each handle gets a closure
 * that calls the client's detach or rollback for it.
 */
#include "db/Conexao.h"

#include "os/Excecoes.h"

namespace db {

static constexpr char kUsuario[] = "systemuser";
static constexpr char kConjuntoCaracteres[] = "ISO8859_1";

// Database parameter block: version, then one item per parameter (code, length byte, value).
static std::string BlocoParametros(const std::string& senha) {
    // Each item's length is one byte, so 255 bytes is the largest value the block can hold.
    if (senha.size() > 255) throw os::Exception(L"A senha do banco de dados é longa demais (mais de 255 bytes).");
    // The block must begin with its version byte, before any item.
    std::string bloco{api::isc_dpb_version1};
    // A password "abc" adds the bytes isc_dpb_password, 3, 'a', 'b', 'c'.
    auto item = [&bloco](char codigo, const std::string& valor) {
        bloco += codigo;
        bloco += static_cast<char>(valor.size());
        bloco += valor;
    };
    item(api::isc_dpb_user_name, kUsuario);
    item(api::isc_dpb_password, senha);
    item(api::isc_dpb_lc_ctype, kConjuntoCaracteres);
    // The dialect item holds a single byte with the value 1.
    item(api::isc_dpb_sql_dialect, std::string(1, static_cast<char>(api::SQL_DIALECT_V5)));
    return bloco;
}

Conexao::Conexao(const ClienteFirebird& cliente, const std::wstring& nomeBanco, const std::wstring& senha)
    : cliente_(cliente),
      banco_([&cliente](api::ISC_STATUS* status, api::FB_API_HANDLE* h) { cliente.isc_detach_database(status, h); }),
      transacao_(
          [&cliente](api::ISC_STATUS* status, api::FB_API_HANDLE* h) { cliente.isc_rollback_transaction(status, h); }) {
    std::string nome = ParaTextoDoSistema(nomeBanco);
    // The attach call takes the name length as a short, so 32767 bytes is the limit.
    if (nome.size() > 32767) throw os::Exception(L"O nome do banco de dados é longo demais.");
    std::string parametros = BlocoParametros(ParaTextoDoSistema(senha));
    api::ISC_STATUS status[api::ISC_STATUS_LENGTH] = {};
    // Banco() passes the address of the handle, and the client writes the new attachment handle
    // there.
    cliente_.isc_attach_database(status, static_cast<short>(nome.size()), nome.data(), Banco(),
                                 static_cast<short>(parametros.size()), parametros.data());
    // If the attach fails, this throws before the transaction is tried. The message names the
    // database, never the password.
    cliente_.Verifica(status, L"Não foi possível conectar ao banco de dados \"" + nomeBanco + L"\".");

    const char transacao[] = {api::isc_tpb_version3, api::isc_tpb_read_committed, api::isc_tpb_rec_version,
                              api::isc_tpb_nowait};
    // The call is variadic: 1 database, then that database's handle, the length of the parameter
    // block and the block itself. The length is cast to int because variadic arguments are read at
    // that width.
    cliente_.isc_start_transaction(status, Transacao(), 1, Banco(), static_cast<int>(sizeof transacao), transacao);
    cliente_.Verifica(status, L"Não foi possível iniciar a transação no banco de dados \"" + nomeBanco + L"\".");
}

}  // namespace db
