// rand_s: random numbers from the system (RtlGenRandom), declared only on request.
#define _CRT_RAND_S
#include <stdlib.h>

#include "os/Arquivos.h"
#include "os/Caminhos.h"

#include <algorithm>
#include <vector>
#include "os/ErroSistema.h"
#include "os/Handle.h"

namespace os {

static DWORD Atributos(const std::wstring& caminho) { return GetFileAttributesW(caminho.c_str()); }

bool ArquivoExiste(const std::wstring& caminho) {
    DWORD atributos = Atributos(caminho);
    return atributos != INVALID_FILE_ATTRIBUTES && !(atributos & FILE_ATTRIBUTE_DIRECTORY);
}

bool PastaExiste(const std::wstring& caminho) {
    DWORD atributos = Atributos(caminho);
    return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FILETIME> UltimaGravacao(const std::wstring& caminho) {
    WIN32_FILE_ATTRIBUTE_DATA dados{};
    if (!GetFileAttributesExW(caminho.c_str(), GetFileExInfoStandard, &dados)) return std::nullopt;
    if (dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return dados.ftLastWriteTime;
}

bool CriaPasta(const std::wstring& caminho) { return CreateDirectoryW(caminho.c_str(), nullptr) != 0; }

std::optional<unsigned long long> TamanhoArquivo(const std::wstring& caminho) {
    WIN32_FILE_ATTRIBUTE_DATA dados{};
    if (!GetFileAttributesExW(caminho.c_str(), GetFileExInfoStandard, &dados)) return std::nullopt;
    if (dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return static_cast<unsigned long long>(dados.nFileSizeHigh) << 32 | dados.nFileSizeLow;
}

std::wstring ParteAleatoria() {
    unsigned int aleatorio = 0;
    if (rand_s(&aleatorio) != 0) os::LancaErroSistema(L"rand_s", ERROR_GEN_FAILURE);
    std::wstring texto;
    for (int deslocamento = 28; deslocamento >= 0; deslocamento -= 4)
        texto += L"0123456789abcdef"[(aleatorio >> deslocamento) & 0xF];
    return texto;
}

bool NomeOcupado(DWORD erro) { return erro == ERROR_FILE_EXISTS || erro == ERROR_ALREADY_EXISTS; }

namespace {

// A name beside the destination that nobody can know beforehand: "<destino>.orvana<8 hex digits>~".
std::wstring NomeTemporario(const std::wstring& destino) { return destino + L".orvana" + ParteAleatoria() + L"~"; }

}  // namespace

unsigned long long CopiaArquivoSistema(const std::wstring& origem, const std::wstring& destino) {
    // The temporary is always a new file of ours: the copy creates it only where no name exists
    // (CREATE_NEW underneath), so a file or link someone left at that name is neither written
    // through nor replaced; a name that is taken is another draw.
    std::wstring temporario;
    DWORD erro = ERROR_FILE_EXISTS;
    for (int tentativa = 0; tentativa < 16 && NomeOcupado(erro); ++tentativa) {
        temporario = NomeTemporario(destino);
        erro = CopyFileExW(origem.c_str(), temporario.c_str(), nullptr, nullptr, nullptr, COPY_FILE_FAIL_IF_EXISTS)
                   ? ERROR_SUCCESS
                   : GetLastError();
    }
    if (NomeOcupado(erro)) os::LancaErroSistema(L"CopyFile " + origem, erro);  // nothing of ours to remove
    auto falha = [&](DWORD codigo) {
        SetFileAttributesW(temporario.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(temporario.c_str());
        os::LancaErroSistema(L"CopyFile " + origem, codigo);
    };
    if (erro != ERROR_SUCCESS) falha(erro);
    // A copy that the system calls done but that lacks bytes (a network drive that dropped out) is
    // no copy: the source may even have changed while it was read.
    auto tamanho = TamanhoArquivo(temporario);
    if (!tamanho || tamanho != TamanhoArquivo(origem)) falha(ERROR_WRITE_FAULT);
    if (!MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        falha(GetLastError());
    return *tamanho;
}

namespace {

std::vector<std::wstring> ListaNomes(const std::wstring& pasta, const std::wstring& mascara, bool pastas) {
    const std::wstring padrao = ComBarraFinal(pasta) + mascara;
    WIN32_FIND_DATAW item;
    os::HandleBusca busca(FindFirstFileExW(padrao.c_str(), FindExInfoBasic, &item,
                                           pastas ? FindExSearchLimitToDirectories : FindExSearchNameMatch, nullptr,
                                           0));
    std::vector<std::wstring> nomes;
    if (!busca) {
        // A folder that is there but holds nothing that matches is an empty list.
        const DWORD erro = GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND && PastaExiste(pasta)) return nomes;
        os::LancaErroSistema(pasta, erro);
    }
    do {
        const std::wstring nome = item.cFileName;
        const bool ehPasta = (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (ehPasta == pastas && nome != L"." && nome != L"..") nomes.push_back(nome);
    } while (FindNextFileW(busca.get(), &item));
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

}  // namespace

std::vector<std::wstring> Subpastas(const std::wstring& pasta) { return ListaNomes(pasta, L"*", true); }

std::vector<std::wstring> ArquivosDaPasta(const std::wstring& pasta, const std::wstring& mascara) {
    return ListaNomes(pasta, mascara, false);
}

bool ApagaArquivo(const std::wstring& caminho) { return DeleteFileW(caminho.c_str()) != 0; }

}  // namespace os
