#include "install/VerificacaoPrevia.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>

#include "base/Texto.h"
#include "dialogs/Confirmacao.h"
#include "dialogs/Mensagens.h"
#include "install/Copia.h"
#include "install/RegrasCopia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/ProgramasEmUso.h"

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

// The destinations already written by earlier copies of the plan, with the time the copy gives
// them (a copy keeps the source's time); keyed by the name as Windows compares it.
using Gravados = std::map<std::wstring, FILETIME>;

// The walk of the folder copy (install/Copia.cpp), counting instead of copying.
void PrevePasta(const PastaPrevista& p, const std::wstring& sOrigem, const std::wstring& sDestino, Gravados& gravados,
                Previsao& previsao) {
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
            if (p.bSubPastas && nome != L"." && nome != L"..") PrevePasta(p, origem, destino, gravados, previsao);
            continue;
        }
        if (NaListaDePulo(nome, p.sPular) || NomeDoAtualizadorProtegido(nome)) continue;
        const std::wstring chave = os::MaiusculasDeNome(destino);
        const auto gravado = gravados.find(chave);
        const auto horaDestino =
            gravado != gravados.end() ? std::optional(gravado->second) : os::UltimaGravacao(destino);
        if (!HorasPedemCopia(item.ftLastWriteTime, horaDestino)) continue;
        if (horaDestino && os::Maiusculas(os::ExtraiExtensao(nome)) == L".FDB") continue;  // never overwritten
        ++previsao.iArquivos;
        previsao.iBytes += static_cast<unsigned long long>(item.nFileSizeHigh) << 32 | item.nFileSizeLow;
        if (horaDestino && gravado == gravados.end() && EmUso(destino)) previsao.emUso.push_back(destino);
        gravados[chave] = item.ftLastWriteTime;
    } while (FindNextFileW(busca.get(), &item));
}

std::wstring EmMegabytes(unsigned long long bytes) { return std::to_wstring((bytes + (1 << 20) - 1) >> 20) + L" MB"; }

std::wstring TextoEmUso(const std::vector<std::wstring>& arquivos) {
    std::wstring texto = L"Os arquivos abaixo estão em uso e não podem ser substituídos:";
    texto += ListaResumida(arquivos, kArquivosNaPergunta);
    std::vector<std::wstring> programas = os::ProgramasQueUsam(arquivos);
    if (!programas.empty()) {
        texto += L"\rEm uso por:";
        for (const auto& programa : programas)
            texto += L" " + programa + (&programa == &programas.back() ? L"." : L",");
    }
    return texto +
           L"\rFeche esses programas e clique em \"Tentar novamente\", ou em \"Cancelar\" para não instalar agora.";
}

}  // namespace

Previsao PreveExecucao(const std::vector<PastaPrevista>& pastas) {
    Previsao previsao;
    Gravados gravados;
    for (const PastaPrevista& pasta : pastas) PrevePasta(pasta, pasta.sOrigem, pasta.sDestino, gravados, previsao);
    return previsao;
}

Previsao VerificaAntesDaExecucao(const std::vector<PastaPrevista>& pastas, const std::wstring& sSistema) {
    Previsao previsao = PreveExecucao(pastas);
    while (!previsao.emUso.empty()) {
        if (Pergunta(TextoEmUso(previsao.emUso), {L"Tentar novamente", L"Cancelar"}) != L"Tentar novamente")
            throw os::EAbort();
        previsao = PreveExecucao(pastas);
    }
    ULARGE_INTEGER livre{};
    if (sSistema.size() < 3 || !GetDiskFreeSpaceExW(sSistema.substr(0, 3).c_str(), &livre, nullptr, nullptr))
        return previsao;
    if (livre.QuadPart < previsao.iBytes)
        MostraErro(L"Não há espaço suficiente em disco na unidade " + sSistema.substr(0, 2) +
                   L" para a instalação: são necessários " + EmMegabytes(previsao.iBytes) + L" e há " +
                   EmMegabytes(livre.QuadPart) + L" livres.");
    return previsao;
}
