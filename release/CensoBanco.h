#pragma once
// The census of the tables that hold rows in a product's empty database: the release maker's
// check that what the installers pack as an empty database is empty.
#include <optional>
#include <string>
#include <vector>

#include "db/ClienteFirebird.h"

namespace release {

// The product's database to count: the first of "Dadosadm.fdb", "DadosNfe.fdb" and
// "DadosSEFAZ.fdb" that exists in `pastaProduto` (ending with a separator); nullopt when none does.
std::optional<std::wstring> BancoDoProduto(const std::wstring& pastaProduto);

struct ResultadoCenso {
    std::vector<std::wstring> comLinhas;    // relations with at least one row, in the server's order
    std::vector<std::wstring> naoContadas;  // relations whose name needs quotes in dialect 1
};

// Counts the rows of every relation (tables and views) of the database file `arquivo` through the
// server on this machine ("localhost:" + path), as user systemuser with `senha`, and detaches when
// done so that the file is free again. Throws os::Exception with the client's text (never the password)
// when the database cannot be opened or a statement fails.
ResultadoCenso CensoTabelas(const db::ClienteFirebird& cliente, const std::wstring& arquivo, const std::wstring& senha);

// A relation name that a dialect-1 statement can write as it is: upper-case letters, digits, "_"
// and "$", beginning with a letter, at most 31 characters.
bool NomeSemAspas(const std::wstring& nome);

// What the census shows: each relation with rows followed by a CR, then those not counted.
std::wstring TextoDoCenso(const ResultadoCenso& resultado);

}  // namespace release
