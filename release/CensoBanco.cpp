/*
 * Finds a product's database file, opens it through the Firebird server on this machine and lists
 * the user relations from RDB$RELATIONS. Each relation is then counted with a count(*) statement,
 * and the result is turned into CR-separated text. The connection and both queries belong to one
 * CensoTabelas call.
 */
#include "release/CensoBanco.h"

#include <algorithm>
#include <filesystem>

#include "db/Conexao.h"
#include "db/Consulta.h"
#include "base/Texto.h"

namespace release {

std::optional<std::wstring> BancoDoProduto(const std::wstring& pastaProduto) {
    // The names are tried in this order and the first file found wins: a folder holding both
    // DadosNfe.fdb and DadosSEFAZ.fdb gives DadosNfe.fdb. The error_code overload makes an
    // unreadable path count as absent instead of throwing.
    for (const wchar_t* nome : {L"Dadosadm.fdb", L"DadosNfe.fdb", L"DadosSEFAZ.fdb"}) {
        std::error_code erro;
        if (std::filesystem::is_regular_file(pastaProduto + nome, erro)) return pastaProduto + nome;
    }
    return std::nullopt;
}

bool NomeSemAspas(const std::wstring& nome) {
    // Only ASCII upper case counts as a letter, so "Clientes" goes to the uncounted list.
    auto letra = [](wchar_t c) { return c >= L'A' && c <= L'Z'; };
    return !nome.empty() && nome.size() <= 31 && letra(nome[0]) &&
           std::all_of(nome.begin(), nome.end(),
                       [&](wchar_t c) { return letra(c) || (c >= L'0' && c <= L'9') || c == L'_' || c == L'$'; });
}

ResultadoCenso CensoTabelas(const db::ClienteFirebird& cliente, const std::wstring& arquivo,
                            const std::wstring& senha) {
    // The connection lives for this census alone: when it ends the database is detached.
    db::Conexao IBDatabase1(cliente, L"localhost:" + arquivo, senha);
    // The filter leaves out every relation whose name holds '$', which keeps out the system
    // relations.
    db::Consulta QySel(IBDatabase1, L"Select * from RDB$RELATIONS  where RDB$RELATION_NAME not containing '$'");
    ResultadoCenso resultado;
    while (QySel.Proxima()) {
        // The stored name comes blank-padded, and the padding would make the name fail
        // NomeSemAspas.
        const std::wstring nome = base::Apara(QySel.Texto(L"RDB$RELATION_NAME"));
        // A name that would need quotes cannot be put into a dialect-1 statement as it is.
        if (!NomeSemAspas(nome)) {
            resultado.naoContadas.push_back(nome);
            continue;
        }
        db::Consulta qyCount(IBDatabase1, L"Select count(*) from " + nome);
        // count(*) always gives one row, and a relation whose count is zero is simply not listed.
        if (qyCount.Proxima() && qyCount.Inteiro(0) > 0) resultado.comLinhas.push_back(nome);
    }
    return resultado;
}

std::wstring TextoDoCenso(const ResultadoCenso& resultado) {
    std::wstring texto;
    for (const auto& nome : resultado.comLinhas) texto += nome + L"\r";
    if (!resultado.naoContadas.empty()) {
        texto += L"\rNão contadas (o nome exige aspas):\r";
        for (const auto& nome : resultado.naoContadas) texto += nome + L"\r";
    }
    return texto;
}

}  // namespace release
