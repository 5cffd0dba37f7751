#include "install/VerificacaoPrevia.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>

#include "base/Texto.h"
#include "install/Copia.h"
#include "install/ManifestoPacote.h"
#include "install/PainelMotor.h"
#include "install/RegrasCopia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/ProgramasEmUso.h"

namespace install {

namespace {

constexpr size_t kArquivosNaPergunta = 10;

// A file another program holds without letting others write: the copy could not replace it.
bool EmUso(const std::wstring& arquivo) {
    os::HandleKernel aberto(CreateFileW(arquivo.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (aberto) return false;
    DWORD erro = GetLastError();
    return erro == ERROR_SHARING_VIOLATION || erro == ERROR_LOCK_VIOLATION;
}

// A file's last-write time and size, from one look; none when it is missing or unreadable.
struct EstadoArquivo {
    FILETIME hora;
    unsigned long long iTamanho;
};

std::optional<EstadoArquivo> EstadoDe(const std::wstring& arquivo) {
    WIN32_FILE_ATTRIBUTE_DATA dados;
    if (!GetFileAttributesExW(arquivo.c_str(), GetFileExInfoStandard, &dados) ||
        (dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return EstadoArquivo{dados.ftLastWriteTime, static_cast<unsigned long long>(dados.nFileSizeHigh) << 32 | dados.nFileSizeLow};
}

// The destinations already written by earlier copies of the plan, as the copy leaves them (the
// source's time and size); keyed by the name as Windows compares it.
using Gravados = std::map<std::wstring, EstadoArquivo>;

// The walk of the folder copy (install/Copia.cpp), counting instead of copying, on the volume given.
// The window keeps answering (Cancel, repaints) at every folder: a system folder with years of
// stored documents takes a while.
void PrevePasta(const PastaPrevista& p, const std::wstring& sOrigem, const std::wstring& sDestino, Gravados& gravados,
                Previsao& previsao, EspacoNaUnidade& unidade) {
    Painel().Prossegue();
    if (PastaForaDaCopia(sOrigem.substr(std::min(p.sOrigem.size(), sOrigem.size())))) return;
    WIN32_FIND_DATAW item;
    os::HandleBusca busca(FindFirstFileExW((os::ComBarraFinal(sOrigem) + L"*").c_str(), FindExInfoBasic, &item,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!busca) return;
    do {
        const std::wstring nome = item.cFileName;
        const std::wstring origem = os::ComBarraFinal(sOrigem) + nome;
        const std::wstring destino = os::ComBarraFinal(sDestino) + nome;
        if (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (p.bSubPastas && nome != L"." && nome != L"..")
                PrevePasta(p, origem, destino, gravados, previsao, unidade);
            continue;
        }
        if (NaListaDePulo(nome, p.sPular) || NomeDoAtualizadorProtegido(nome)) continue;
        const std::wstring chave = os::MaiusculasDeNome(destino);
        const auto gravado = gravados.find(chave);
        const std::optional<EstadoArquivo> antes = gravado != gravados.end() ? std::optional(gravado->second) : EstadoDe(destino);
        const auto horaDestino = antes ? std::optional(antes->hora) : std::nullopt;
        if (!HorasPedemCopia(item.ftLastWriteTime, horaDestino)) continue;
        if (antes && os::Maiusculas(os::ExtraiExtensao(nome)) == L".FDB") continue;  // never overwritten
        const unsigned long long tamanho = static_cast<unsigned long long>(item.nFileSizeHigh) << 32 | item.nFileSizeLow;
        ++previsao.iArquivos;
        previsao.iBytes += tamanho;
        // The old file goes when the new one takes its place: only what the new one has more counts.
        const unsigned long long antigo = antes ? antes->iTamanho : 0;
        unidade.iAcrescimo += tamanho > antigo ? tamanho - antigo : 0;
        if (antes) unidade.iFolga = std::max(unidade.iFolga, std::min(antigo, tamanho));
        if (antes && gravado == gravados.end() && EmUso(destino)) previsao.emUso.push_back(destino);
        gravados[chave] = EstadoArquivo{item.ftLastWriteTime, tamanho};
    } while (FindNextFileW(busca.get(), &item));
}

// The entry of the volume in the forecast, added when first met.
EspacoNaUnidade& UnidadeNaPrevisao(Previsao& previsao, const std::wstring& sUnidade) {
    const std::wstring chave = os::MaiusculasDeNome(sUnidade);
    for (EspacoNaUnidade& unidade : previsao.unidades)
        if (os::MaiusculasDeNome(unidade.sUnidade) == chave) return unidade;
    return previsao.unidades.emplace_back(EspacoNaUnidade{sUnidade});
}

std::wstring TextoEmUso(const std::vector<std::wstring>& arquivos) {
    std::wstring texto = L"Os arquivos abaixo estão em uso e não podem ser substituídos:";
    texto += base::ListaResumida(arquivos, kArquivosNaPergunta);
    std::vector<std::wstring> programas = os::ProgramasQueUsam(arquivos);
    if (!programas.empty()) {
        texto += L"\rEm uso por:";
        for (const auto& programa : programas)
            texto += L" " + programa + (&programa == &programas.back() ? L"." : L",");
    }
    return texto +
           L"\rFeche esses programas e clique em \"Tentar novamente\", ou em \"Cancelar\" para não instalar agora.";
}

// The package against its manifest, before anything else is looked at. The log gets every line (the
// status lines go there); the message names the first ones. The self-extractor unpacks over whatever
// an earlier installer left in the same folder, so the cure it gives is a fresh folder.
void ConferePacote(const std::wstring& sPacote) {
    const std::wstring pastaPacote = os::ExtraiPasta(os::SemBarraFinal(sPacote));
    const std::vector<std::wstring> problemas = ConfereManifesto(pastaPacote, [] { Painel().Prossegue(); });
    if (problemas.empty()) return;
    for (const std::wstring& problema : problemas) Painel().MostraStatus(L"Pacote danificado: " + problema);
    try {
        Interrompe(L"O pacote de instalação não confere com o seu manifesto (" + std::wstring(kManifestoDoPacote) +
                   L"): está danificado ou foi alterado. " + std::to_wstring(problemas.size()) +
                   (problemas.size() == 1 ? L" arquivo não confere:" : L" arquivos não conferem:") +
                   base::ListaResumida(problemas, kArquivosNaPergunta) +
                   L"\rApague a pasta " + os::SemBarraFinal(pastaPacote) +
                   L" e execute de novo o instalador, copiado outra vez de uma origem confiável.");
    } catch (const os::EAbort&) {
        throw EPacoteRecusado();
    }
}

}  // namespace

Previsao PreveExecucao(const std::vector<PastaPrevista>& pastas) {
    Previsao previsao;
    Gravados gravados;
    for (const PastaPrevista& pasta : pastas) {
        EspacoNaUnidade& unidade = UnidadeNaPrevisao(previsao, UnidadeDe(pasta.sDestino));
        PrevePasta(pasta, pasta.sOrigem, pasta.sDestino, gravados, previsao, unidade);
    }
    return previsao;
}

Previsao VerificaAntesDaExecucao(const std::wstring& sPacote, const std::vector<PastaPrevista>& pastas) {
    Painel().MostraStatus(L"Verificando arquivos antes da instalação...");
    ConferePacote(sPacote);
    Previsao previsao = PreveExecucao(pastas);
    while (!previsao.emUso.empty()) {
        if (Painel().Pergunta(TextoEmUso(previsao.emUso), {L"Tentar novamente", L"Cancelar"}) !=
            L"Tentar novamente")
            throw os::EAbort();
        previsao = PreveExecucao(pastas);
    }
    std::wstring faltas;
    for (const EspacoNaUnidade& unidade : previsao.unidades) {
        // A volume that does not tell its free space (some network shares) is not judged here; a full
        // one still stops the copies at once.
        const std::optional<unsigned long long> livre = EspacoLivre(unidade.sUnidade);
        if (!livre || *livre >= unidade.Necessario()) continue;
        faltas += L"\rNa unidade " + NomeDaUnidade(unidade.sUnidade) + L" são necessários " +
                  TextoDeTamanho(unidade.Necessario(), true) + L" e há " + TextoDeTamanho(*livre, false) + L" livres.";
    }
    if (!faltas.empty())
        Interrompe(L"Não há espaço suficiente em disco para a instalação." + faltas +
                   L"\rLibere espaço e tente novamente.");
    return previsao;
}

std::wstring UnidadeDe(const std::wstring& sCaminho) {
    std::wstring existente = os::ComBarraFinal(sCaminho);
    while (!os::PastaExiste(existente)) {
        const std::wstring acima = os::ExtraiPasta(os::SemBarraFinal(existente));
        if (acima.empty() || acima.size() >= existente.size()) break;
        existente = acima;
    }
    wchar_t unidade[MAX_PATH + 1];
    if (GetVolumePathNameW(existente.c_str(), unidade, MAX_PATH + 1)) return os::ComBarraFinal(unidade);
    return sCaminho.substr(0, std::min<size_t>(3, sCaminho.size()));
}

std::wstring NomeDaUnidade(const std::wstring& sUnidade) {
    if (sUnidade.size() == 3 && sUnidade[1] == L':') return sUnidade.substr(0, 2);
    return sUnidade;
}

std::optional<unsigned long long> EspacoLivre(const std::wstring& sUnidade) {
    ULARGE_INTEGER livre{};
    if (!GetDiskFreeSpaceExW(sUnidade.c_str(), &livre, nullptr, nullptr)) return std::nullopt;
    return livre.QuadPart;
}

std::wstring TextoDeTamanho(unsigned long long iBytes, bool bArredondaParaCima) {
    const bool emKb = iBytes < 10ull << 20;
    const unsigned long long unidade = emKb ? 1ull << 10 : 1ull << 20;
    const unsigned long long quantas = (iBytes + (bArredondaParaCima ? unidade - 1 : 0)) / unidade;
    return std::to_wstring(quantas) + (emKb ? L" KB" : L" MB");
}

}  // namespace install
