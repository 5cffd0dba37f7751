#include "os/Arquivos.h"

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

void CopiaArquivoSistema(const std::wstring& origem, const std::wstring& destino) {
    const std::wstring temporario = destino + L".orvana~";
    auto falha = [&](DWORD codigo) {
        SetFileAttributesW(temporario.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(temporario.c_str());
        os::LancaErroSistema(L"CopyFile " + origem, codigo);
    };
    if (!CopyFileW(origem.c_str(), temporario.c_str(), FALSE)) falha(GetLastError());
    // A copy that the system calls done but that lacks bytes (a network drive that dropped out) is
    // no copy: the source may even have changed while it was read.
    auto tamanho = TamanhoArquivo(temporario);
    if (!tamanho || tamanho != TamanhoArquivo(origem)) falha(ERROR_WRITE_FAULT);
    if (!MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        falha(GetLastError());
}

bool ApagaArquivo(const std::wstring& caminho) { return DeleteFileW(caminho.c_str()) != 0; }

}  // namespace os
