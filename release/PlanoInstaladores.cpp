/*
 * Turns the configuration file's lines into installer sections in one pass. A section line opens a
 * new entry; "remove=", "Copiar=" and "Produto=" lines add to the open one. The product carries
 * over from section to section, and it is stamped on an entry when the next section opens or the
 * file ends. A malformed name stops the whole plan with an exception.
 */
#include "release/PlanoInstaladores.h"

#include <utility>

#include "base/Texto.h"
#include "os/Excecoes.h"
#include "release/RegrasArquivador.h"
#include "release/ConfigVersoes.h"

namespace release {

namespace {

const wchar_t kRegraNome[] = L"só letras sem acento, algarismos, \".\", \"-\" e \"_\", sem espaços";

// The message gives the line number, the line's text, the reason and that nothing was built,
// separated by carriage returns.
[[noreturn]] void Recusa(size_t iLinha, const std::wstring& linha, const std::wstring& motivo) {
    throw os::Exception(L"_ConfigVersoes.ini, linha " + std::to_wstring(iLinha) + L": \"" + linha + L"\"\r" + motivo +
                        L"\rNenhum instalador foi criado.");
}

}  // namespace

std::vector<SecaoInstalador> PlanejaInstaladores(const std::vector<std::wstring>& linhas) {
    std::vector<SecaoInstalador> secoes;
    SecaoInstalador fora;                 // what lines before the first section would describe: never built
    std::vector<std::wstring> guardados;  // copy destinations read since the last section built
    std::wstring produto = kProdutoInicial;
    size_t linhaProduto = 0;
    // Until the first section opens, lines write into fora, which is never returned.
    auto atual = [&]() -> SecaoInstalador& { return secoes.empty() ? fora : secoes.back(); };
    // Runs before each new section is pushed and once after the last line, so each entry gets the
    // product in effect at its end.
    auto fecha = [&] {
        atual().sProduto = produto;
        atual().iLinhaProduto = linhaProduto;
    };

    for (size_t i = 0; i < linhas.size(); ++i) {
        const std::wstring& linha = linhas[i];
        const size_t numero = i + 1;
        switch (release::ClassificaLinha(linha)) {
        case release::TipoLinha::Secao: {
            fecha();
            std::wstring nome = release::NomeDaSecao(linha);
            // A name of only blanks becomes empty: a blank section, which stays in the list but is
            // not built.
            if (base::Apara(nome).empty()) {
                nome.clear();
            } else if (!NomeSimples(nome)) {
                Recusa(numero, linha,
                       L"O nome da seção é o nome do arquivo do instalador: " + std::wstring(kRegraNome) + L".");
            }
            SecaoInstalador secao;
            secao.sNome = nome;
            secao.iLinha = numero;
            // Only a named section takes the waiting destinations. Example: "Copiar=X" before any
            // section, then "[ ]", then "[A]" gives X to A.
            if (!nome.empty()) secao.destinos = std::exchange(guardados, {});
            secoes.push_back(secao);
            break;
        }
        case release::TipoLinha::Remove:
        case release::TipoLinha::RemoveCliente: {
            const std::wstring valor = release::ValorDaLinha(linha);
            // Example: "\Docs" passes, adding " -x*\Docs" to the exclusions and "Docs" to the
            // names; "Docs" or a lone "\" is refused.
            if (valor.size() < 2 || valor[0] != L'\\' || !NomeSimples(valor.substr(1)))
                Recusa(numero, linha,
                       L"Depois de \"remove=\" vem uma barra invertida e o nome de uma pasta do pacote: " +
                           std::wstring(kRegraNome) + L".");
            atual().sExclusoes += L" -x*" + valor;
            atual().nomesExcluidos.push_back(valor.substr(1));
            break;
        }
        case release::TipoLinha::Copiar:
            // A value that is empty after trimming is dropped.
            if (std::wstring destino = base::Apara(release::ValorDaLinha(linha)); !destino.empty())
                (atual().sNome.empty() ? guardados : atual().destinos).push_back(destino);
            break;
        case release::TipoLinha::Produto:
            produto = release::ValorDaLinha(linha);
            linhaProduto = numero;
            // The product is recorded before it is checked, but a refusal throws, so no section
            // gets it.
            if (!NomeSimples(produto))
                Recusa(numero, linha,
                       L"O produto é o nome de uma pasta das bases vazias: " + std::wstring(kRegraNome) + L".");
            break;
        // These lines add nothing to the plan.
        case release::TipoLinha::AddCliente:
        case release::TipoLinha::Add:
        case release::TipoLinha::Outra:
            break;
        }
    }
    fecha();
    if (!secoes.empty() && !secoes.back().sNome.empty()) secoes.back().bVaiAoCompartilhamento = true;
    return secoes;
}

}  // namespace release
