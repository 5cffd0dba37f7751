/*
 * Runs one archiver request. The command is escaped for a batch file and its length checked, the
 * old batch and archive are deleted, and the new batch is written with a leading "@". cmd then
 * runs it hidden in sPasta, and the result is checked in order: cmd could not start, program not
 * found, the archiver's own exit code, and finally the archive file itself.
 */
#include "release/Arquivador.h"

#include <windows.h>

#include "install/Execucao.h"
#include "install/RegrasCopia.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/PastasEspeciais.h"
#include "release/RegrasArquivador.h"

namespace release {

namespace {

constexpr int kProgramaNaoEncontrado = 9009;  // what cmd gives for a program it cannot find

}  // namespace

// The existence check comes first, so a file that is already gone is not a failure.
void ApagaAntesDeGerar(PainelRelease& painel, const std::wstring& sArquivo) {
    if (os::ArquivoExiste(sArquivo) && !os::ApagaArquivo(sArquivo))
        MostraErro(painel, L"Falha ao deletar " + sArquivo + L"\rFaça isso manualmente antes de prosseguir.");
}

void ExecutaArquivador(PainelRelease& painel, const PedidoArquivador& pedido) {
    // The escaped form is what cmd reads, so that is the length compared with the limit.
    const std::wstring linha = install::LiteralDeBatch(pedido.sComando);
    if (linha.size() > kLimiteLinhaBatch)
        MostraErro(painel, L"Falha ao criar " + pedido.sQuem + L": a linha de comando do arquivador tem " +
                               std::to_wstring(linha.size()) + L" caracteres, mais que o limite de " +
                               std::to_wstring(kLimiteLinhaBatch) + L" do interpretador de comandos.");
    ApagaAntesDeGerar(painel, pedido.sBatch);
    // "@": the line is not echoed into the hidden console, which costs about a tenth of a second.
    os::GravaBatch(pedido.sBatch, {L"@" + linha});
    // Deleting the previous archive is what lets the size check below tell a new archive from a
    // stale one.
    ApagaAntesDeGerar(painel, pedido.sArquivo);

    // cmd removes the outer pair of quotes after /c; the inner pair keeps a path with blanks whole.
    const int codigo = install::ExecutaEAguarda(L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c \"\"" + pedido.sBatch + L"\"\"",
                                       SW_HIDE, pedido.sPasta);
    const std::wstring onde = L"\r(comando em " + pedido.sBatch + L")";
    if (codigo == install::kNaoIniciado)
        MostraErro(painel, L"Falha ao criar " + pedido.sQuem +
                               L": o interpretador de comandos (cmd.exe) não pôde ser iniciado." + onde);
    if (codigo == kProgramaNaoEncontrado)
        MostraErro(painel, L"Falha ao criar " + pedido.sQuem + L": o arquivador não foi encontrado na pasta " +
                               pedido.sPasta + L" nem no caminho de busca." + onde);
    // An empty cause from CausaDoCodigo means the exit code counts as success for the archiver
    // that the command starts.
    if (const std::wstring causa = CausaDoCodigo(ArquivadorDoComando(pedido.sComando), codigo); !causa.empty())
        MostraErro(painel, L"Falha ao criar " + pedido.sQuem + L": " + causa + L"." + onde);
    const auto tamanho = os::TamanhoArquivo(pedido.sArquivo);
    // Both a missing file (no size) and a zero-byte file count as "not generated".
    if (!tamanho || *tamanho == 0)
        MostraErro(painel,
                   L"Falha ao criar " + pedido.sQuem + L": o arquivador não gerou " + pedido.sArquivo + L"." + onde);
}

}  // namespace release
