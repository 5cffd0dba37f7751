/*
 * Undoes an installation run from the journal kept in its backup folder. Confere makes every check
 * before anything changes and throws ERestauracaoRecusada on the first failure; Restaura then
 * walks the entries newest first, noting each item in a DiarioDaRestauracao before touching it,
 * restoring replaced files from their copies, deleting created files and empty created folders,
 * and keeping database files. Failures are collected as pending instead of stopping, and the
 * journal is marked restored only when the result is complete, so an incomplete restore can be run
 * again. The remaining functions find a root's latest run and ask about a run's journal, answering
 * false when it cannot be read.
 */
#include "install/Restauracao.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <tuple>

#include "install/Diario.h"
#include "install/PainelMotor.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"

namespace install {

namespace {

bool Dentro(const std::wstring& sPasta, const std::wstring& sCaminho) {
    // Strictly inside: the path must be longer than the folder and start with it; with both ending
    // in a backslash, "C:\Sis\" does not contain "C:\Sistema\x".
    return sCaminho.size() > sPasta.size() && os::MesmoNome(sCaminho.substr(0, sPasta.size()), sPasta);
}

bool BaseDeDados(const std::wstring& sArquivo) { return os::Maiusculas(os::ExtraiExtensao(sArquivo)) == L".FDB"; }

// FILETIME is compared as one 64-bit value, high word shifted by 32; a missing file has no time
// and never matches.
bool MesmoArquivo(const std::wstring& sArquivo, std::uint64_t iTamanho, std::uint64_t iHora) {
    const std::optional<FILETIME> hora = os::UltimaGravacao(sArquivo);
    return hora && (static_cast<std::uint64_t>(hora->dwHighDateTime) << 32 | hora->dwLowDateTime) == iHora &&
           os::TamanhoArquivo(sArquivo) == iTamanho;
}

// The copy routine's temporaries ("<file>.orvana<8 hex digits>~") a killed copy left beside the file.
// A file the run announced but never wrote may have no folder at all.
void ApagaTemporarios(const std::wstring& sArquivo) {
    // Attributes are cleared so a read-only temporary can be deleted; a temporary that still
    // cannot be deleted is left without error.
    if (!os::PastaExiste(os::ExtraiPasta(sArquivo))) return;
    for (const std::wstring& nome : os::ArquivosDaPasta(os::ExtraiPasta(sArquivo), os::ExtraiNomeArquivo(sArquivo) +
                                                                                      L".orvana????????~")) {
        const std::wstring caminho = os::ExtraiPasta(sArquivo) + nome;
        SetFileAttributesW(caminho.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(caminho.c_str());
    }
}

// The checks that come before any change; the journal as read.
DiarioLido Confere(const std::wstring& sPastaExecucao, const std::wstring& sPastaSistema) {
    const std::wstring arquivo = sPastaExecucao + kArquivoDoDiario;
    if (!os::ArquivoExiste(arquivo))
        throw ERestauracaoRecusada(L"A pasta " + sPastaExecucao +
                                   L" não tem o diário da instalação (" + kArquivoDoDiario +
                                   L"): não há como saber o que a instalação mudou. Nada foi alterado.");
    DiarioLido lido;
    try {
        lido = LeDiario(arquivo);
    } catch (const os::Exception& erro) {
        throw ERestauracaoRecusada(L"O diário da instalação " + arquivo + L" está danificado (" + erro.Mensagem() +
                                   L"). Nada foi alterado.");
    }
    // The journal's folder gets its trailing backslash before comparing, since sPastaSistema
    // already has one.
    if (!os::MesmoNome(os::ComBarraFinal(lido.sSistema), sPastaSistema))
        throw ERestauracaoRecusada(L"O diário " + arquivo + L" é de uma instalação em " + lido.sSistema + L", não em " +
                                   sPastaSistema + L". Nada foi alterado.");
    if (lido.bRestaurada)
        throw ERestauracaoRecusada(L"A instalação de " + lido.sInicio + L" já foi restaurada. Nada foi alterado.");
    for (const EntradaDiario& e : lido.entradas) {
        // Entries inside the run's folder are refused too: the default backup root lies within the
        // system folder, and the restore must not touch its own backups or journal.
        if (!Dentro(sPastaSistema, e.sCaminho) || Dentro(sPastaExecucao, e.sCaminho))
            throw ERestauracaoRecusada(L"O diário " + arquivo + L" nomeia " + e.sCaminho +
                                       L", fora da pasta do sistema. Nada foi alterado.");
        if (e.tipo == EntradaDiario::Tipo::Substituido && !Dentro(sPastaExecucao, e.sCopia))
            throw ERestauracaoRecusada(L"O diário " + arquivo + L" aponta a cópia de " + e.sCaminho +
                                       L" fora da pasta da instalação. Nada foi alterado.");
    }
    // File times and sizes are read only in this second pass, after every path has been checked
    // against both folders.
    for (const EntradaDiario& e : lido.entradas) {
        if (e.tipo != EntradaDiario::Tipo::Substituido) continue;
        if (!MesmoArquivo(e.sCopia, e.iTamanho, e.iHora))
            throw ERestauracaoRecusada(L"A cópia de segurança de " + e.sCaminho + L" (" + e.sCopia +
                                       L") está faltando ou não é a que a instalação guardou. Nada foi alterado.");
    }
    return lido;
}

}  // namespace

ResultadoRestauracao Restaura(const std::wstring& sPastaExecucao, const std::wstring& sPastaSistema,
                              RegistroInstalacao& registro) {
    // Both folders get a trailing backslash, which Dentro and the path concatenations rely on.
    const std::wstring execucao = os::ComBarraFinal(sPastaExecucao);
    const std::wstring sistema = os::ComBarraFinal(sPastaSistema);
    const DiarioLido lido = Confere(execucao, sistema);

    ResultadoRestauracao resultado;
    resultado.sTipo = lido.sTipo;
    registro.Escreve(L"Restauração", L"início: desfazendo a instalação de " + lido.sInicio + L" em " + sistema +
                                         L" (diário " + execucao + kArquivoDoDiario + L")");
    Painel().MostraStatus(L"Restaurando a versão anterior....");
    // The restoration journal is opened only after Confere passed, so a refused restore writes
    // nothing.
    DiarioDaRestauracao diario(execucao + kArquivoDoDiario);
    auto pendente = [&](const std::wstring& sCaminho, const std::wstring& sMotivo) {
        resultado.pendentes.push_back(sCaminho);
        registro.Escreve(L"Restauração", L"não foi possível desfazer " + sCaminho + L": " + sMotivo);
    };
    auto mantido = [&](const std::wstring& sCaminho, const std::wstring& sMotivo) {
        resultado.mantidos.push_back(sCaminho);
        registro.Escreve(L"Restauração", L"mantido " + sCaminho + L" (" + sMotivo + L")");
    };

    // Newest first: a folder recorded before its files is reached after them, when it may already
    // be empty.
    for (auto e = lido.entradas.rbegin(); e != lido.entradas.rend(); ++e) {
        Painel().Prossegue();
        const std::wstring& caminho = e->sCaminho;
        switch (e->tipo) {
        case EntradaDiario::Tipo::Substituido:
            ApagaTemporarios(caminho);
            // A database, even if changed, is only reported in mantidos, never overwritten with
            // its copy, and does not count among the pending items.
            if (BaseDeDados(caminho)) {
                mantido(caminho, L"base de dados");
            } else if (!MesmoArquivo(caminho, e->iTamanho, e->iHora)) {
                // The item is noted before the copy so an interrupted restore still shows what it
                // was touching.
                diario.Restaurado(caminho);
                try {
                    os::CopiaArquivoSistema(e->sCopia, caminho);
                    registro.Escreve(L"Restauração", L"restaurado " + caminho);
                } catch (const os::Exception& erro) {
                    // A failed copy becomes pending and the walk goes on with the next entry.
                    pendente(caminho, erro.Mensagem());
                }
            }
            break;
        case EntradaDiario::Tipo::Criado:
            // A file is named as created only when it was missing, right before its line went to the
            // disk; one that is not there now was announced with its folder's files and never copied
            // (the run ended first): nothing to undo.
            ApagaTemporarios(caminho);
            if (BaseDeDados(caminho)) {
                if (os::ArquivoExiste(caminho)) mantido(caminho, L"base de dados");
            } else if (os::ArquivoExiste(caminho)) {
                diario.Removido(caminho);
                SetFileAttributesW(caminho.c_str(), FILE_ATTRIBUTE_NORMAL);
                // A failed deletion becomes pending with the system's message for GetLastError.
                if (DeleteFileW(caminho.c_str()))
                    registro.Escreve(L"Restauração", L"removido " + caminho);
                else
                    pendente(caminho, os::MensagemDoSistema(GetLastError()));
            }
            break;
        case EntradaDiario::Tipo::Pasta:
            if (!os::PastaExiste(caminho)) break;
            diario.Removido(caminho);
            // RemoveDirectoryW removes only an empty folder; any failure is reported as kept with
            // the not-empty reason.
            if (RemoveDirectoryW(caminho.c_str()))
                registro.Escreve(L"Restauração", L"removida a pasta " + caminho);
            else
                mantido(caminho, L"a pasta não está vazia");
            break;
        }
    }
    // Irreversible items from the journal are only reported and do not affect whether the result
    // counts as complete.
    for (const std::wstring& irreversivel : lido.irreversiveis) {
        resultado.irreversiveis.push_back(irreversivel);
        registro.Escreve(L"Restauração", L"não desfeito (arquivos não desfazem): " + irreversivel);
    }
    if (resultado.Completa()) {
        // Marking the journal restored makes Confere refuse a later restore of the same run.
        diario.Restaurada();
        registro.Escreve(L"Restauração", L"concluída");
    } else {
        registro.Escreve(L"Restauração", L"incompleta: " + std::to_wstring(resultado.pendentes.size()) +
                                             L" item(ns) não puderam ser desfeitos; execute a restauração novamente");
    }
    return resultado;
}

std::optional<std::wstring> UltimaExecucao(const std::wstring& sRaizBackup) {
    const std::wstring raiz = os::ComBarraFinal(sRaizBackup);
    std::vector<std::wstring> pastas;
    try {
        // An unreadable or missing root means no run is found.
        pastas = os::Subpastas(raiz);
    } catch (const os::Exception&) {
        return std::nullopt;
    }
    std::optional<std::tuple<std::wstring, unsigned long, std::wstring>> ultima;
    for (const std::wstring& nome : pastas) {
        // "yyyy_mm_dd_hh_nn": digits but at the underscores.
        if (nome.size() < 16) continue;
        bool carimbo = true;
        for (size_t i = 0; i < 16; ++i)
            carimbo = carimbo && ((i == 4 || i == 7 || i == 10 || i == 13) ? nome[i] == L'_' : std::iswdigit(nome[i]));
        unsigned long sufixo = 1;
        if (nome.size() > 16) {
            // The suffix after "_" must be one to four digits, so stoul never overflows (at most
            // 9999); a bare stamp counts as suffix 1, before "_2".
            const std::wstring resto = nome.substr(17);
            carimbo = carimbo && nome[16] == L'_' && !resto.empty() && resto.size() <= 4 &&
                      resto.find_first_not_of(L"0123456789") == std::wstring::npos;
            if (carimbo) sufixo = std::stoul(resto);
        }
        // Only stamped folders holding a journal are candidates; others, even with a stamp name,
        // are ignored.
        if (!carimbo || !os::ArquivoExiste(raiz + nome + L"\\" + kArquivoDoDiario)) continue;
        auto candidata = std::make_tuple(nome.substr(0, 16), sufixo, raiz + nome + L"\\");
        // Tuples compare the stamp as text, chronological because every field is zero-padded, then
        // the suffix as a number, so "_10" outranks "_9".
        if (!ultima || candidata > *ultima) ultima = candidata;
    }
    if (!ultima) return std::nullopt;
    return std::get<2>(*ultima);
}

bool ExecucaoComMudancas(const std::wstring& sPastaExecucao) {
    try {
        // True only when the journal reads and lists at least one change.
        return !LeDiario(os::ComBarraFinal(sPastaExecucao) + kArquivoDoDiario).entradas.empty();
    } catch (const os::Exception&) {
        return false;
    }
}

bool ExecucaoInacabada(const std::wstring& sPastaExecucao) {
    try {
        // True when the journal reads but was never closed; an unreadable journal does not count
        // as unfinished.
        return !LeDiario(os::ComBarraFinal(sPastaExecucao) + kArquivoDoDiario).Encerrado();
    } catch (const os::Exception&) {
        return false;
    }
}

}  // namespace install
