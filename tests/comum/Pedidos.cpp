/*
 * Reads the request log back into Pedido records. The file's bytes are split on LF, each line is
 * decoded from UTF-8, trailing CR and spaces are trimmed, empty lines are skipped, and the rest is
 * cut at its first two tabs.
 */
#include "tests/comum/Pedidos.h"

#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"

std::wstring Pedido::Nome() const { return os::ExtraiNomeArquivo(programa); }

std::vector<Pedido> LePedidos(const std::wstring& arquivo) {
    std::vector<Pedido> pedidos;
    if (!os::ArquivoExiste(arquivo)) return pedidos;
    std::string bytes = LeBytes(arquivo);
    for (size_t inicio = 0, fim; inicio < bytes.size(); inicio = fim + 1) {
        fim = bytes.find('\n', inicio);
        if (fim == std::string::npos) fim = bytes.size();
        // A line that is not valid UTF-8 becomes a marker text instead of failing the read, so the
        // lines after it still come through.
        std::wstring linha = os::DeUtf8(bytes.substr(inicio, fim - inicio)).value_or(L"(UTF-8 inválido)");
        while (!linha.empty() && (linha.back() == L'\r' || linha.back() == L' ')) linha.pop_back();
        if (linha.empty()) continue;
        size_t tab1 = linha.find(L'\t'), tab2 = linha.find(L'\t', tab1 + 1);
        // The third field takes everything after the second tab: "a\tb\tc\td" gives pedido "c\td".
        pedidos.push_back({linha.substr(0, tab1), linha.substr(tab1 + 1, tab2 - tab1 - 1), linha.substr(tab2 + 1)});
    }
    return pedidos;
}
