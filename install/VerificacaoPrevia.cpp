#include "install/VerificacaoPrevia.h"

#include <windows.h>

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
    os::HandleKernel aberto(CreateFileW(arquivo.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (aberto) return false;
    DWORD erro = GetLastError();
    return erro == ERROR_SHARING_VIOLATION || erro == ERROR_LOCK_VIOLATION;
}

void PrevePasta(const std::wstring& sOrigem, const std::wstring& sDestino, bool bSubPastas, Previsao& previsao) {
    WIN32_FIND_DATAW item;
    os::HandleBusca busca(FindFirstFileExW((os::ComBarraFinal(sOrigem) + L"*").c_str(), FindExInfoBasic, &item,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!busca) return;
    do {
        const std::wstring nome = item.cFileName;
        const std::wstring origem = os::ComBarraFinal(sOrigem) + nome;
        const std::wstring destino = sDestino.empty() ? std::wstring() : os::ComBarraFinal(sDestino) + nome;
        if (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (bSubPastas && nome != L"." && nome != L".." && !PastaForaDaCopia(nome))
                PrevePasta(origem, destino, true, previsao);
            continue;
        }
        const unsigned long long tamanho = static_cast<unsigned long long>(item.nFileSizeHigh) << 32 | item.nFileSizeLow;
        if (destino.empty()) {
            previsao.iBytes += tamanho;
            continue;
        }
        const auto horaDestino = os::UltimaGravacao(destino);
        if (!HorasPedemCopia(item.ftLastWriteTime, horaDestino)) continue;
        previsao.iBytes += tamanho;
        if (horaDestino && EmUso(destino)) previsao.emUso.push_back(destino);
    } while (FindNextFileW(busca.get(), &item));
}

std::wstring EmMegabytes(unsigned long long bytes) {
    return std::to_wstring((bytes + (1 << 20) - 1) >> 20) + L" MB";
}

std::wstring TextoEmUso(const std::vector<std::wstring>& arquivos) {
    std::wstring texto = L"Os arquivos abaixo estão em uso e não podem ser substituídos:";
    texto += ListaResumida(arquivos, kArquivosNaPergunta);
    std::vector<std::wstring> programas = os::ProgramasQueUsam(arquivos);
    if (!programas.empty()) {
        texto += L"\rEm uso por:";
        for (const auto& programa : programas) texto += L" " + programa + (&programa == &programas.back() ? L"." : L",");
    }
    return texto + L"\rFeche esses programas e clique em \"Tentar novamente\", ou em \"Cancelar\" para não instalar agora.";
}

}  // namespace

Previsao PreveExecucao(const std::vector<PastaPrevista>& pastas) {
    Previsao previsao;
    for (const PastaPrevista& pasta : pastas) PrevePasta(pasta.sOrigem, pasta.sDestino, pasta.bSubPastas, previsao);
    return previsao;
}

void VerificaAntesDaExecucao(const std::vector<PastaPrevista>& pastas, const std::wstring& sSistema) {
    Previsao previsao = PreveExecucao(pastas);
    while (!previsao.emUso.empty()) {
        if (Pergunta(TextoEmUso(previsao.emUso), {L"Tentar novamente", L"Cancelar"}) != L"Tentar novamente")
            throw os::EAbort();
        previsao = PreveExecucao(pastas);
    }
    ULARGE_INTEGER livre{};
    if (sSistema.size() < 3 || !GetDiskFreeSpaceExW(sSistema.substr(0, 3).c_str(), &livre, nullptr, nullptr)) return;
    if (livre.QuadPart < previsao.iBytes)
        MostraErro(L"Não há espaço suficiente em disco na unidade " + sSistema.substr(0, 2) +
                   L" para a instalação: são necessários " + EmMegabytes(previsao.iBytes) + L" e há " +
                   EmMegabytes(livre.QuadPart) + L" livres.");
}
