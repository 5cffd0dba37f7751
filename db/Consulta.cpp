/*
 * Prepares and executes a single SELECT in its constructor and binds every output column to a
 * buffer owned by a Coluna. After that, each successful Proxima has the client write one row into
 * those buffers, and Texto and Inteiro decode the current row from them. Reading is only allowed
 * after Proxima has returned true. The descriptor starts with one column slot and is rebuilt at
 * the real size when the statement has more columns.
 */
#include "db/Consulta.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <new>

#include "db/TextoLatin1.h"
#include "os/Excecoes.h"

namespace db {

static std::unique_ptr<api::XSQLDA, decltype(&std::free)> NovoDescritor(api::ISC_SHORT colunas) {
    // XSQLDA already contains one XSQLVAR, so only `colunas - 1` more are added. calloc leaves
    // every field zeroed.
    size_t tamanho = sizeof(api::XSQLDA) + static_cast<size_t>(colunas - 1) * sizeof(api::XSQLVAR);
    auto* descritor = static_cast<api::XSQLDA*>(std::calloc(1, tamanho));
    if (!descritor) throw std::bad_alloc();
    descritor->version = api::SQLDA_VERSION1;
    descritor->sqln = colunas;
    return {descritor, &std::free};
}

// Clears the nullable bit; for example, 449 becomes SQL_VARYING (448).
static int TipoBase(const api::XSQLVAR& variavel) { return variavel.sqltype & ~1; }

static bool TipoInteiro(int tipo) { return tipo == api::SQL_SHORT || tipo == api::SQL_LONG || tipo == api::SQL_INT64; }

static std::int64_t LeInteiro(const api::XSQLVAR& variavel) {
    switch (TipoBase(variavel)) {
    case api::SQL_SHORT: {
        std::int16_t valor;
        std::memcpy(&valor, variavel.sqldata, sizeof valor);
        return valor;
    }
    case api::SQL_LONG: {
        std::int32_t valor;
        std::memcpy(&valor, variavel.sqldata, sizeof valor);
        return valor;
    }
    // Only integer columns reach this point, so the default case is SQL_INT64. memcpy reads each
    // width from the byte buffer without type punning.
    default: {
        std::int64_t valor;
        std::memcpy(&valor, variavel.sqldata, sizeof valor);
        return valor;
    }
    }
}

// A fixed-point value: the stored integer times ten to the power of the scale, which Firebird
// keeps at zero or below.
static std::wstring ComEscala(std::int64_t valor, int escala) {
    if (escala >= 0) return std::to_wstring(valor);
    auto casas = static_cast<size_t>(-escala);
    // Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
    auto absoluto = valor < 0 ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
    std::wstring digitos = std::to_wstring(absoluto);
    // Worked example with valor -5 and escala -2: the digits "5" are padded to "005", the point
    // goes in at position 1 to give "0.05", and the result is "-0.05".
    if (digitos.size() <= casas) digitos.insert(0, casas + 1 - digitos.size(), L'0');
    digitos.insert(digitos.size() - casas, 1, L'.');
    return valor < 0 ? L"-" + digitos : digitos;
}

// Compares case-insensitively, and names of different lengths are never equal.
static bool MesmoNomeColuna(const std::wstring& a, const std::wstring& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

Consulta::Consulta(Conexao& conexao, const std::wstring& sql)
    : cliente_(conexao.Cliente()),
      sql_(sql),
      comando_([&cliente = cliente_](api::ISC_STATUS* status, api::FB_API_HANDLE* h) {
          cliente.isc_dsql_free_statement(status, h, api::DSQL_drop);
      }),
      descritor_(NovoDescritor(1)) {
    // ParaLatin1 returns an empty value when some character has no ISO8859_1 form.
    auto texto = ParaLatin1(sql);
    if (!texto)
        throw os::Exception(L"A consulta \"" + sql +
                            L"\" tem caracteres que o conjunto ISO8859_1 do banco de dados não representa.");
    // The prepare call takes the length as an unsigned short.
    if (texto->size() > 65535) throw os::Exception(L"A consulta \"" + sql.substr(0, 80) + L"...\" é longa demais.");
    std::wstring contexto = L"Falha na consulta \"" + sql + L"\".";
    api::ISC_STATUS status[api::ISC_STATUS_LENGTH] = {};

    cliente_.isc_dsql_allocate_statement(status, conexao.Banco(), comando_.Endereco());
    cliente_.Verifica(status, contexto);
    cliente_.isc_dsql_prepare(status, conexao.Transacao(), comando_.Endereco(),
                              static_cast<unsigned short>(texto->size()), texto->data(), api::SQL_DIALECT_V5,
                              descritor_.get());
    cliente_.Verifica(status, contexto);
    // A statement with no output columns, such as an UPDATE, has sqld 0.
    if (descritor_->sqld == 0) throw os::Exception(L"A instrução \"" + sql + L"\" não é uma consulta (SELECT).");
    // With 3 columns, prepare fills only the first slot but sets sqld to 3. A new 3-slot
    // descriptor is then made and describe fills it.
    if (descritor_->sqld > descritor_->sqln) {
        descritor_ = NovoDescritor(descritor_->sqld);
        cliente_.isc_dsql_describe(status, comando_.Endereco(), api::SQLDA_VERSION1, descritor_.get());
        cliente_.Verifica(status, contexto);
    }

    // The client writes each fetched row straight into these buffers.
    colunas_.resize(static_cast<size_t>(descritor_->sqld));
    api::XSQLVAR* variaveis = descritor_->sqlvar;
    for (size_t i = 0; i < colunas_.size(); ++i) {
        api::XSQLVAR& variavel = variaveis[i];
        Coluna& coluna = colunas_[i];
        // The alias is used, so "SELECT A AS B" names the column B.
        coluna.nome = DeLatin1(std::string_view(variavel.aliasname, static_cast<size_t>(variavel.aliasname_length)));
        // VARYING values carry a 2-byte length prefix. For example, sqllen 10 needs 12 bytes,
        // which gives 12/8 + 1 = 2 int64 elements, or 16 bytes.
        size_t bytes = static_cast<size_t>(variavel.sqllen) + (TipoBase(variavel) == api::SQL_VARYING ? 2 : 0);
        coluna.dados.resize(bytes / sizeof(std::int64_t) + 1);
        // These pointers are only valid while the buffers stay put. colunas_ is sized once, before
        // this loop, and is not resized anywhere else in this class.
        variavel.sqldata = reinterpret_cast<char*>(coluna.dados.data());
        variavel.sqlind = &coluna.nulo;
    }

    // The null input descriptor means the statement takes no parameters.
    cliente_.isc_dsql_execute(status, conexao.Transacao(), comando_.Endereco(), api::SQLDA_VERSION1, nullptr);
    cliente_.Verifica(status, contexto);
}

bool Consulta::Proxima() {
    // Once the end has been reached, fetch is not called again.
    if (terminou_) return false;
    temLinha_ = false;
    api::ISC_STATUS status[api::ISC_STATUS_LENGTH] = {};
    // Code 100 means there are no more rows. Any other failure is raised by Verifica.
    if (cliente_.isc_dsql_fetch(status, comando_.Endereco(), api::SQLDA_VERSION1, descritor_.get()) ==
        api::FIM_DOS_REGISTROS) {
        terminou_ = true;
        return false;
    }
    cliente_.Verifica(status, L"Falha na consulta \"" + sql_ + L"\".");
    temLinha_ = true;
    return true;
}

const api::XSQLVAR& Consulta::Variavel(size_t coluna) const {
    // Reading before the first row, or after the end, throws.
    if (!temLinha_) throw os::Exception(L"A consulta \"" + sql_ + L"\" não está em uma linha.");
    if (coluna >= colunas_.size())
        throw os::Exception(L"A consulta \"" + sql_ + L"\" não tem a coluna " + std::to_wstring(coluna + 1) + L".");
    const api::XSQLVAR* variaveis = descritor_->sqlvar;
    return variaveis[coluna];
}

std::wstring Consulta::Texto(size_t coluna) const {
    const api::XSQLVAR& variavel = Variavel(coluna);
    // A negative indicator marks SQL NULL, which reads as empty text.
    if (*variavel.sqlind < 0) return {};
    int tipo = TipoBase(variavel);
    if (tipo == api::SQL_TEXT) {
        std::string_view texto(variavel.sqldata, static_cast<size_t>(variavel.sqllen));
        // CHAR values are padded with spaces, which are trimmed here. An all-space value gives
        // npos + 1 = 0, which yields an empty string.
        return DeLatin1(texto.substr(0, texto.find_last_not_of(' ') + 1));
    }
    if (tipo == api::SQL_VARYING) {
        std::uint16_t tamanho;
        std::memcpy(&tamanho, variavel.sqldata, sizeof tamanho);
        // The stored length is capped at the declared size, so the read stays inside the buffer.
        tamanho = std::min(tamanho, static_cast<std::uint16_t>(variavel.sqllen));
        return DeLatin1(std::string_view(variavel.sqldata + 2, tamanho));
    }
    // Scaled integers come back as decimal text, for example "12.50".
    if (TipoInteiro(tipo)) return ComEscala(LeInteiro(variavel), variavel.sqlscale);
    throw os::Exception(L"A coluna \"" + colunas_[coluna].nome + L"\" da consulta \"" + sql_ +
                        L"\" é de um tipo que não se lê como texto.");
}

std::wstring Consulta::Texto(const std::wstring& nomeColuna) const {
    // The first column whose name matches wins.
    for (size_t i = 0; i < colunas_.size(); ++i)
        if (MesmoNomeColuna(colunas_[i].nome, nomeColuna)) return Texto(i);
    throw os::Exception(L"A consulta \"" + sql_ + L"\" não tem a coluna \"" + nomeColuna + L"\".");
}

std::int64_t Consulta::Inteiro(size_t coluna) const {
    const api::XSQLVAR& variavel = Variavel(coluna);
    if (!TipoInteiro(TipoBase(variavel)) || variavel.sqlscale != 0)
        throw os::Exception(L"A coluna \"" + colunas_[coluna].nome + L"\" da consulta \"" + sql_ +
                            L"\" não é de números inteiros.");
    // A NULL integer reads as 0.
    return *variavel.sqlind < 0 ? 0 : LeInteiro(variavel);
}

}  // namespace db
