// Copies of files and folders that can be repeated: a file is copied only when its time stamp
// differs, an existing database is never overwritten, listed templates and the updater are spared,
// and backup, log and issued-notes folders are left behind.
#include "install/Copia.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "install/Diario.h"
#include "install/Execucao.h"
#include "install/PainelMotor.h"
#include "install/RegrasCopia.h"
#include "install/Rotinas.h"
#include "install/VerificacaoPrevia.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/ListaPasta.h"
#include "os/PastasEspeciais.h"

namespace install {

namespace {

constexpr wchar_t CR = L'\r';
constexpr int kTentativasDeCopia = 21;

enum class ResultadoCopia { Copiado, OrigemSumiu, DiscoCheio, Travado };

bool DiscoCheio(DWORD codigo) { return codigo == ERROR_DISK_FULL || codigo == ERROR_HANDLE_DISK_FULL; }

// A locked destination is retried; a source that vanished after the folder was listed (temporary
// files of a live system folder) and a full disk are not, as no retry can help them. iBytes gets the
// size of the copy made.
ResultadoCopia CopiaComTentativas(const std::wstring& sOrigem, const std::wstring& sDestino,
                                  unsigned long long& iBytes) {
    for (int tentativa = 0; tentativa < kTentativasDeCopia; ++tentativa) {
        try {
            iBytes = os::CopiaArquivoSistema(sOrigem, sDestino);
            return ResultadoCopia::Copiado;
        } catch (const os::EOSError& erro) {
            if (!os::ArquivoExiste(sOrigem)) return ResultadoCopia::OrigemSumiu;
            if (DiscoCheio(erro.Codigo())) return ResultadoCopia::DiscoCheio;
        }
    }
    return ResultadoCopia::Travado;
}

// Same time stamp under the copy rule and the same size: the destination holds the source whole.
bool CopiaCompleta(const std::wstring& sOrigem, const std::wstring& sDestino) {
    return !HorasPedemCopia(os::UltimaGravacao(sOrigem), os::UltimaGravacao(sDestino)) &&
           os::TamanhoArquivo(sOrigem) == os::TamanhoArquivo(sDestino);
}

void AvisaQueNaoCopiou(const std::wstring& sOrigem, const std::wstring& sDestino) {
    Painel().RegistraNaoCopiado(sDestino);
    Painel().Mensagem(TipoMensagem::Aviso, L" Não foi possível copiar arquivo " + std::wstring(1, CR) + L" de: " +
                                               sOrigem + CR + L" para: " + sDestino + CR +
                                               L" Favor entrar em contato com o suporte técnico.");
}

// The last resort when the file stays locked: a batch file beside the program (left there as a
// record) copies it with the command interpreter, which is waited for; then one look tells whether
// the destination carries the source's time stamp and size. Nothing else is making the copy once
// the batch has ended, so there is nothing to wait for after it. The batch is written right before
// it starts, so nothing can put another in its place during the pause; a name the batch cannot
// carry exactly makes no batch.
void CopiaPorBatch(const std::wstring& sOrigem, const std::wstring& sDestino) {
    const std::wstring pasta = os::PastaDoPrograma();
    // The command line that starts it cannot escape a %, which cmd would expand there: not in its name.
    std::wstring nome = os::ExtraiNomeArquivo(sOrigem);
    std::replace(nome.begin(), nome.end(), L'%', L'_');
    const std::wstring batch = pasta + L"Copia" + nome + L".bat";
    const std::vector<std::wstring> linhas{LinhaCopiaBatch(sOrigem, sDestino)};
    if (!os::CabeEmBatch(linhas)) return AvisaQueNaoCopiou(sOrigem, sDestino);
    Pausa(1000);
    Painel().Prossegue();
    os::GravaBatch(batch, linhas);
    // Started once and waited for, in its own folder. cmd strips the outer pair of quotes after /c.
    ExecutaEAguarda(L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c \"\"" + batch + L"\"\"", SW_SHOWNORMAL, pasta);
    if (!CopiaCompleta(sOrigem, sDestino)) AvisaQueNaoCopiou(sOrigem, sDestino);
}

// A full disk ends the run at once, with one message: every later file would fail the same way,
// and since each copy is put in place whole or not at all, stopping leaves no file half written.
[[noreturn]] void ParaPorDiscoCheio(const std::wstring& sDestino) {
    const std::wstring unidade = UnidadeDe(sDestino);
    const std::optional<unsigned long long> livre = EspacoLivre(unidade);
    Interrompe(L"A unidade " + NomeDaUnidade(unidade) + L" ficou sem espaço durante a instalação" +
               (livre ? L" (" + TextoDeTamanho(*livre, false) + L" livres)" : std::wstring()) +
               L", ao copiar " + sDestino + L"." + CR +
               L"A instalação foi interrompida; os arquivos já copiados estão inteiros. Libere espaço na "
               L"unidade e execute o instalador novamente.");
}

// The destination folder, made once per listing (its levels noted in the run's journal as they are
// made); bPastaDestinoExiste remembers that it is there.
void GarantePastaDestino(const std::wstring& sPasta, bool& bPastaDestinoExiste) {
    if (bPastaDestinoExiste) return;
    try {
        CriaDiretorio(sPasta);
    } catch (const os::Exception&) {
    }
    bPastaDestinoExiste = os::PastaExiste(sPasta);
}

// CopiaArquivo with what a folder copy already knows: the source's time, read by the listing, the
// destination's, read by the listing of its folder, and whether the destination folder was found in
// place for an earlier file of the same listing (then there is nothing left for CriaDiretorio to do;
// on a tree of thousands of small files, the look it would take per file shows). A database's
// destination is looked at right before its copy all the same: an existing one is never
// overwritten, even one that appeared after its folder was listed. True when the file leaves
// something for another pass: its copy fell back to the batch, or a warning was shown.
bool CopiaArquivoComHora(const std::wstring& sOrigem, std::optional<FILETIME> horaOrigem, const std::wstring& sDestino,
                         std::optional<FILETIME> horaDestino, const std::wstring& sStatus, const std::wstring& sPular,
                         bool& bPastaDestinoExiste) {
    GarantePastaDestino(os::ExtraiPasta(sDestino), bPastaDestinoExiste);
    if (NaListaDePulo(os::ExtraiNomeArquivo(sOrigem), sPular)) return false;
    if (!horaOrigem) return false;  // no such file
    if (NomeDoAtualizadorProtegido(os::ExtraiNomeArquivo(sDestino))) return false;
    const bool bBaseDeDados = os::Maiusculas(os::ExtraiExtensao(sOrigem)) == L".FDB";
    if (bBaseDeDados) horaDestino = os::UltimaGravacao(sDestino);
    if (!HorasPedemCopia(horaOrigem, horaDestino)) return false;

    Painel().MostraCopia(sStatus, sOrigem, sDestino);
    if (bBaseDeDados && horaDestino) {
        Painel().Mensagem(TipoMensagem::Aviso, L"Já existe base de dados " + os::ExtraiNomeArquivo(sDestino) +
                                                   L" no diretório." + CR +
                                                   L"Instalador não fará a cópia da base padrão.");
        return true;
    }
    try {
        install::AnotaAntesDeGravar(sDestino);
    } catch (const os::Exception& erro) {
        // Without its backup copy and its line in the run's journal the file is not replaced: the run
        // could not be undone. Another pass tries again.
        if (auto* sistema = dynamic_cast<const os::EOSError*>(&erro); sistema && DiscoCheio(sistema->Codigo()))
            ParaPorDiscoCheio(sDestino);
        Painel().RegistraNaoCopiado(sDestino);
        Painel().Mensagem(TipoMensagem::Aviso, L" Não foi possível guardar a cópia de segurança de " + sDestino +
                                                   L" antes de substituí-lo; o arquivo não foi substituído." + CR +
                                                   erro.Mensagem());
        Painel().Prossegue();
        return true;
    }
    bool pendente = false;
    unsigned long long bytes = 0;
    const ResultadoCopia resultado = CopiaComTentativas(sOrigem, sDestino, bytes);
    switch (resultado) {
    case ResultadoCopia::Copiado:
    case ResultadoCopia::OrigemSumiu:
        break;
    case ResultadoCopia::DiscoCheio:
        ParaPorDiscoCheio(sDestino);
    case ResultadoCopia::Travado:
        CopiaPorBatch(sOrigem, sDestino);
        pendente = true;
        break;
    }
    if (resultado == ResultadoCopia::Copiado)
        Painel().ArquivoCopiado(sOrigem, sDestino, bytes);
    else if (resultado == ResultadoCopia::Travado && CopiaCompleta(sOrigem, sDestino))
        Painel().ArquivoCopiado(sOrigem, sDestino, os::TamanhoArquivo(sDestino).value_or(0));
    Painel().Prossegue();
    return pendente;
}

// A destination folder with all missing levels; throws when it still does not exist afterwards.
void CriaPastaComNiveis(const std::wstring& sPasta) {
    if (os::PastaExiste(sPasta)) return;
    std::wstring caminho;
    DWORD erro = ERROR_PATH_NOT_FOUND;
    for (const std::wstring& nivel : NiveisDoCaminho(sPasta)) {
        caminho += nivel;
        install::AnotaAntesDeCriarPasta(caminho);
        if (os::CriaPasta(caminho)) continue;
        erro = GetLastError();
        if (os::ArquivoExiste(os::SemBarraFinal(caminho)))
            throw os::Exception(L"Já existe um arquivo chamado " + os::SemBarraFinal(caminho) + L" no lugar da pasta.");
    }
    if (!os::PastaExiste(sPasta)) os::LancaErroSistema(L"", erro);
}

// The last-write times of the files in a destination folder, by name in capitals, under its long
// and its short name (a look at the path finds the file by either). One listing per folder instead
// of one look per file: a first installation writes thousands of small files into new folders.
// None when the folder cannot be listed: then each file is looked at on its own, as before.
using HorasPorNome = std::unordered_map<std::wstring, FILETIME>;
std::optional<HorasPorNome> HorasDaPasta(const std::wstring& sPasta) {
    HorasPorNome horas;
    try {
        os::ListaPasta(
            os::ComBarraFinal(sPasta) + L"*",
            [&](const WIN32_FIND_DATAW& item) {
                if (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return;
                horas.emplace(os::MaiusculasDeNome(item.cFileName), item.ftLastWriteTime);
                if (item.cAlternateFileName[0])
                    horas.emplace(os::MaiusculasDeNome(item.cAlternateFileName), item.ftLastWriteTime);
            },
            FindExInfoStandard);
    } catch (const os::Exception&) {
        return std::nullopt;
    }
    return horas;
}

// CopiaPasta at some depth below the folder the caller gave; iRaiz is that folder's length, so the
// folder filter sees only the part of the path the copy itself walked into. True when a file of the
// tree left something for another pass.
bool CopiaPastaAbaixo(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                      const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular, size_t iRaiz) {
    Painel().Prossegue();
    if (PastaForaDaCopia(sOrigem.substr(std::min(iRaiz, sOrigem.size())))) return false;
    if (!os::PastaExiste(sOrigem)) return false;
    bool pastaDestinoExiste = false;
    bool pendente = false;
    const std::optional<HorasPorNome> horasDestino = HorasDaPasta(sDestino);
    auto horaDestino = [&](const std::wstring& nome, const std::wstring& destino) -> std::optional<FILETIME> {
        if (!horasDestino) return os::UltimaGravacao(destino);
        auto achada = horasDestino->find(os::MaiusculasDeNome(nome));
        if (achada == horasDestino->end()) return std::nullopt;
        return achada->second;
    };
    // The listing whole, before any copy: the files this folder's copy will create are announced to
    // the run's journal together, in one synchronous disk write for the folder instead of one per file.
    struct Item {
        std::wstring nome;
        DWORD atributos;
        FILETIME hora;
    };
    std::vector<Item> itens;
    try {
        os::ListaPasta(os::ComBarraFinal(sOrigem) + sMascara, [&](const WIN32_FIND_DATAW& item) {
            itens.push_back({item.cFileName, item.dwFileAttributes, item.ftLastWriteTime});
        });
    } catch (const os::Exception& erro) {
        Interrompe(L"Falha ao executar comando FindFirst" + std::wstring(1, CR) + erro.Mensagem());
    }
    if (horasDestino) {
        std::vector<std::wstring> novos;
        for (const Item& item : itens)
            if (!(item.atributos & FILE_ATTRIBUTE_DIRECTORY) && !horasDestino->count(os::MaiusculasDeNome(item.nome)) &&
                !NaListaDePulo(item.nome, sPular) && !NomeDoAtualizadorProtegido(item.nome))
                novos.push_back(os::ComBarraFinal(sDestino) + item.nome);
        if (!novos.empty()) {
            // The folder's own line first: a restore goes backwards, its files before it.
            GarantePastaDestino(os::ComBarraFinal(sDestino), pastaDestinoExiste);
            try {
                install::AnotaAntesDeCriar(novos);
            } catch (const os::Exception&) {
                // Nothing noted: each file announces itself before its copy, and meets the failure there.
            }
        }
    }
    for (const Item& item : itens) {
        const std::wstring& nome = item.nome;
        // Callers give folders with or without the final backslash: never two in a row.
        const std::wstring origem = os::ComBarraFinal(sOrigem) + nome;
        const std::wstring destino = os::ComBarraFinal(sDestino) + nome;
        const std::wstring subDestino = destino + L"\\";
        // "." counts too: it makes the destination folder itself, so an empty folder is copied.
        if (bSubPastas && item.atributos == FILE_ATTRIBUTE_DIRECTORY) {
            try {
                CriaPastaComNiveis(subDestino);
            } catch (const os::Exception& erro) {
                Interrompe(L"Falha ao executar comando ForceDirectories(" + subDestino + L")" + CR + erro.Mensagem());
            }
        }
        if (item.atributos & FILE_ATTRIBUTE_DIRECTORY) {
            if (bSubPastas && nome != L"." && nome != L"..")
                pendente |= CopiaPastaAbaixo(origem, subDestino, L"*.*", sStatus, true, sPular, iRaiz);
            continue;
        }
        try {
            pendente |= CopiaArquivoComHora(origem, item.hora, destino, horaDestino(nome, destino), sStatus, sPular,
                                            pastaDestinoExiste);
        } catch (const os::EAbort&) {
            throw;
        } catch (const os::Exception& erro) {
            Interrompe(L"Falha ao executar comando copiarArquivos(De:" + origem + L" Para:" + subDestino + L")" + CR +
                       erro.Mensagem());
        }
    }
    return pendente;
}

}  // namespace

bool HorasPedemCopia(const std::optional<FILETIME>& horaOrigem, const std::optional<FILETIME>& horaDestino) {
    auto emMinutos = [](const std::optional<FILETIME>& hora) -> std::optional<Minutos> {
        if (!hora) return std::nullopt;
        return MinutosDoHorario(static_cast<std::uint64_t>(hora->dwHighDateTime) << 32 | hora->dwLowDateTime);
    };
    return !HorasEquivalentes(emMinutos(horaOrigem), emMinutos(horaDestino));
}

bool CopiaArquivo(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sStatus,
                  const std::wstring& sPular) {
    bool pastaDestinoExiste = false;
    return CopiaArquivoComHora(sOrigem, os::UltimaGravacao(sOrigem), sDestino, os::UltimaGravacao(sDestino), sStatus,
                               sPular, pastaDestinoExiste);
}

bool CopiaPasta(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular) {
    return CopiaPastaAbaixo(sOrigem, sDestino, sMascara.empty() ? L"*.*" : sMascara, sStatus, bSubPastas, sPular,
                            sOrigem.size());
}

// Each later pass only retries what a locked target or a slow disk let fail in the earlier ones:
// the files already copied carry matching time stamps. So a later pass, and the pause that gives
// the target time to come free, follow only a pass that left something to retry; after a clean
// pass another one would find nothing to do.
static void CopiaPastaRepetida(int iPassadas, const std::wstring& sOrigem, const std::wstring& sDestino,
                               const std::wstring& sMascara, const std::wstring& sStatus, bool bSubPastas,
                               const std::wstring& sPular) {
    bool pendente = CopiaPasta(sOrigem, sDestino, sMascara, sStatus, bSubPastas, sPular);
    for (int passada = 1; pendente && passada < iPassadas; ++passada) {
        Pausa(200);
        pendente = CopiaPasta(sOrigem, sDestino, sMascara, sStatus, bSubPastas, sPular);
    }
}

void CopiaPastaDuasVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular) {
    CopiaPastaRepetida(2, sOrigem, sDestino, sMascara, sStatus, bSubPastas, sPular);
}

void CopiaPastaTresVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular) {
    CopiaPastaRepetida(3, sOrigem, sDestino, sMascara, sStatus, bSubPastas, sPular);
}

}  // namespace install
