/*
 * Signs release files with the configured outside tool and then checks the result through a
 * swappable verifier. ComandoDeAssinatura puts the file's path into the command model.
 * AssinaArquivo writes that command into a batch file beside the compilation's, runs it with a
 * time limit, keeps the tool's output and verifies the signature, stopping through MostraErro on
 * any failure. AssinaSeNecessario and AssinaProgramasDaRelease skip files whose signature is
 * already valid. The verifier lives in one static slot that TrocaVerificadorAssinatura exchanges.
 */
#include "release/Assinatura.h"

#include <windows.h>

#include <algorithm>

#include "install/RegrasCopia.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "release/Compilacao.h"
#include "release/RegrasArquivador.h"

namespace release {

namespace {

constexpr wchar_t kMarcador[] = L"%1";
constexpr int kProgramaNaoEncontrado = 9009;  // what cmd gives for a program it cannot find
// Only the last 15 output lines go into an error message.
constexpr size_t kLinhasDaSaida = 15;         // the end of the tool's output, in the message

// The static starts out with the check against Windows and is replaced only through
// TrocaVerificadorAssinatura.
VerificadorAssinatura& Verificador() {
    static VerificadorAssinatura verificador = [](const std::wstring& sArquivo) {
        return os::VerificaAssinatura(sArquivo);
    };
    return verificador;
}

// The batch and output files of a signing, beside the compilation's.
struct ArquivosDaAssinatura {
    std::wstring sBatch, sSaida;
};
// Removes the last four characters of the compilation batch path, which must end in ".bat".
// Example: "C:\R\Compila.bat" gives "C:\R\Compila_Assinatura.bat" and
// "C:\R\Compila_Assinatura.out".
ArquivosDaAssinatura ArquivosDaAssinaturaDoPrograma() {
    std::wstring base = ArquivosDaCompilacaoDoPrograma().sBatch;
    base.resize(base.size() - 4);  // ".bat"
    return {base + L"_Assinatura.bat", base + L"_Assinatura.out"};
}

// With 20 lines, the text starts at index 5. Blank lines are skipped, and if nothing is left the
// result is empty, so the message gets no heading.
std::wstring FimDaSaida(const std::vector<std::wstring>& saida) {
    std::wstring texto;
    const size_t inicio = saida.size() > kLinhasDaSaida ? saida.size() - kLinhasDaSaida : 0;
    for (size_t i = inicio; i < saida.size(); ++i)
        if (!saida[i].empty()) texto += L"\r" + saida[i];
    return texto.empty() ? texto : L"\rSaída do programa de assinatura:" + texto;
}

// An empty result means success. The limit is shown in whole seconds by integer division: 120000
// gives "120 s", and 1500 gives "1 s".
std::wstring MotivoDaFalha(const os::FimExecucao& fim, int iLimiteMs) {
    switch (fim.como) {
    case os::FimExecucao::Como::NaoIniciou:
        return L"o interpretador de comandos (cmd.exe) não pôde ser iniciado";
    case os::FimExecucao::Como::PassouDoLimite:
        return L"o programa de assinatura não terminou em " + std::to_wstring(iLimiteMs / 1000) +
               L" s e foi encerrado";
    case os::FimExecucao::Como::Terminou:
        break;
    }
    if (fim.iCodigo == kProgramaNaoEncontrado) return L"o programa de assinatura não foi encontrado";
    if (fim.iCodigo != 0) return L"o programa de assinatura terminou com o código " + std::to_wstring(fim.iCodigo);
    return {};
}

// A verifier that throws counts as "not valid", so AssinaSeNecessario signs the file again rather
// than stopping.
bool AssinaturaValida(const std::wstring& sArquivo) {
    try {
        return Verificador()(sArquivo).situacao == os::SituacaoAssinatura::Valida;
    } catch (const os::Exception&) {
        return false;
    }
}

}  // namespace

std::wstring ComandoDeAssinatura(const std::wstring& sModelo, const std::wstring& sArquivo) {
    if (sModelo.find(kMarcador) == std::wstring::npos)
        throw os::Exception(L"o comando de assinatura (sComandoAssinatura) não indica o arquivo com %1.");
    // The test c < 32 covers tabs and line breaks, which would split the batch line.
    const bool perigoso = std::any_of(sArquivo.begin(), sArquivo.end(), [](wchar_t c) { return c == L'"' || c < 32; });
    if (perigoso || sArquivo.empty() || sArquivo.back() == L'\\')
        throw os::Exception(L"o caminho do arquivo não pode ir à linha de comando de assinatura com segurança.");
    std::wstring comando;
    bool entreAspas = false;
    // Tracks whether the scan is inside quotes. Example: `sign /f "c.pfx" %1` with C:\a b.exe
    // gives `sign /f "c.pfx" "C:\a b.exe"`, while the model `sign "%1"` gives `sign "C:\a b.exe"`
    // with no extra quotes.
    for (size_t i = 0; i < sModelo.size();) {
        if (sModelo.compare(i, 2, kMarcador) == 0) {
            comando += entreAspas ? sArquivo : L"\"" + sArquivo + L"\"";
            i += 2;
            continue;
        }
        if (sModelo[i] == L'"') entreAspas = !entreAspas;
        comando += sModelo[i++];
    }
    return comando;
}

void AssinaArquivo(PainelRelease& painel, const base::Configuracoes& configuracoes, const std::wstring& sArquivo, int iLimiteMs) {
    if (configuracoes.sComandoAssinatura.empty()) return;
    const std::wstring falha = L"Falha ao assinar " + sArquivo + L": ";
    const ArquivosDaAssinatura arquivos = ArquivosDaAssinaturaDoPrograma();
    try {
        // cmd reads the batch in the code page its first line switches to; % doubled, so that the
        // path and the command reach the tool as written; delayed expansion off whatever the
        // registry says, so that a "!" in a name stays one.
        const std::wstring linha = install::LiteralDeBatch(ComandoDeAssinatura(configuracoes.sComandoAssinatura, sArquivo));
        if (linha.size() > kLimiteLinhaBatch)
            throw os::Exception(L"a linha de comando de assinatura passa do limite do interpretador de comandos.");
        // The tool's stdout and stderr both go to the .out file, which is read after the run.
        os::GravaBatchNaPagina(arquivos.sBatch,
                               {L"@chcp " + std::to_wstring(kPaginaDoBatch) + L" >nul",
                                L"@setlocal disabledelayedexpansion",
                                L"@" + linha + L" > \"" + install::LiteralDeBatch(arquivos.sSaida) + L"\" 2>&1"},
                               kPaginaDoBatch);
    } catch (const os::Exception& erro) {
        MostraErro(painel, falha + erro.Mensagem());
    }
    // Output from an earlier signing is removed, so a message never quotes it.
    os::ApagaArquivo(arquivos.sSaida);
    const os::FimExecucao fim = ExecutaComTempo(ComandoDoBatch(arquivos.sBatch), SW_HIDE, iLimiteMs);
    // The batch is deleted whatever the outcome, unlike the archiver's batch.
    os::ApagaArquivo(arquivos.sBatch);
    std::vector<std::wstring> saida;
    if (os::ArquivoExiste(arquivos.sSaida)) {
        try {
            // An output file that cannot be read only leaves the message without the tool's lines.
            saida = os::LeLinhas(arquivos.sSaida);
        } catch (const os::Exception&) {
        }
        os::ApagaArquivo(arquivos.sSaida);
    }
    if (const std::wstring motivo = MotivoDaFalha(fim, iLimiteMs); !motivo.empty())
        MostraErro(painel, falha + motivo + L"." + FimDaSaida(saida));

    // A tool that exits with 0 but signs nothing is still caught by this check.
    os::VerificacaoAssinatura verificacao{};
    try {
        verificacao = Verificador()(sArquivo);
    } catch (const os::Exception& erro) {
        MostraErro(painel, L"A assinatura de " + sArquivo + L" não pôde ser verificada: " + erro.Mensagem());
    }
    if (verificacao.situacao != os::SituacaoAssinatura::Valida)
        MostraErro(painel, L"A assinatura de " + sArquivo + L" não foi confirmada pelo Windows: " +
                   os::DescreveVerificacao(verificacao.resultado) + L"." + FimDaSaida(saida));
}

void AssinaSeNecessario(PainelRelease& painel, const base::Configuracoes& configuracoes, const std::wstring& sArquivo, int iLimiteMs) {
    // Nothing is checked while signing is not set; otherwise a file with a valid signature is left
    // as it is.
    if (configuracoes.sComandoAssinatura.empty() || AssinaturaValida(sArquivo)) return;
    AssinaArquivo(painel, configuracoes, sArquivo, iLimiteMs);
}

void AssinaProgramasDaRelease(PainelRelease& painel, const base::Configuracoes& configuracoes, int iLimiteMs) {
    // A program missing from the release folder is skipped here.
    for (const wchar_t* programa : {L"Instalador_Orvana.exe", L"ProgCenso.exe"})
        if (os::ArquivoExiste(configuracoes.sPastaRelease + programa))
            AssinaSeNecessario(painel, configuracoes, configuracoes.sPastaRelease + programa, iLimiteMs);
}

// Returns the verifier it replaced, so a test can put the old one back by passing the returned
// value in again.
VerificadorAssinatura TrocaVerificadorAssinatura(VerificadorAssinatura verificador) {
    std::swap(Verificador(), verificador);
    return verificador;
}

}  // namespace release
