#pragma once
// A SELECT without parameters on a connection's transaction (the engine form's QySel and
// qyCount), read row by row. A query must end before its connection.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "db/Conexao.h"

namespace db {

class Consulta {
public:
    // Prepares and opens `sql`. Throws os::Exception with the statement and the client's text when
    // it fails, and when the statement returns no columns (it is no SELECT).
    Consulta(Conexao& conexao, const std::wstring& sql);
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Moves to the next row; false when there is none, and on every call after that.
    bool Proxima();

    // A value of the current row as text: CHAR without its padding blanks, VARCHAR as it is,
    // integers and fixed-point numbers in decimal with a point, NULL as an empty text. Other
    // types (BLOB, dates, floating point) throw.
    std::wstring Texto(size_t coluna) const;
    // The same, by the column's name as the statement gives it (case does not matter).
    std::wstring Texto(const std::wstring& nomeColuna) const;
    // An integer value (SMALLINT, INTEGER, BIGINT such as count(*)); NULL is 0.
    std::int64_t Inteiro(size_t coluna) const;

private:
    struct Coluna {
        std::wstring nome;
        std::vector<std::int64_t> dados;  // 8-byte aligned, as BIGINT values need
        api::ISC_SHORT nulo = 0;
    };
    const api::XSQLVAR& Variavel(size_t coluna) const;

    const ClienteFirebird& cliente_;
    std::wstring sql_;
    HandleFirebird comando_;
    std::unique_ptr<api::XSQLDA, decltype(&std::free)> descritor_;
    std::vector<Coluna> colunas_;
    bool temLinha_ = false;
    bool terminou_ = false;
};

}  // namespace db
