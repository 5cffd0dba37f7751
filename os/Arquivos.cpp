#include "os/Arquivos.h"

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

void CopiaArquivoSistema(const std::wstring& origem, const std::wstring& destino) {
    const std::wstring temporario = destino + L".orvana~";
    auto falha = [&](DWORD codigo) {
        SetFileAttributesW(temporario.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(temporario.c_str());
        LancaErroSistema(L"CopyFile " + origem, codigo);
    };
    if (!CopyFileW(origem.c_str(), temporario.c_str(), FALSE)) falha(GetLastError());
    // A copy that the system calls done but that lacks bytes (a network drive that dropped out) is
    // no copy: the source may even have changed while it was read.
    auto tamanho = TamanhoArquivo(temporario);
    if (!tamanho || tamanho != TamanhoArquivo(origem)) falha(ERROR_WRITE_FAULT);
    if (!MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        falha(GetLastError());
}

namespace {

std::vector<std::wstring> ListaNomes(const std::wstring& pasta, const std::wstring& mascara, bool pastas) {
    const std::wstring padrao = ComBarraFinal(pasta) + mascara;
    WIN32_FIND_DATAW item;
    HandleBusca busca(FindFirstFileExW(padrao.c_str(), FindExInfoBasic, &item,
                                       pastas ? FindExSearchLimitToDirectories : FindExSearchNameMatch, nullptr, 0));
    std::vector<std::wstring> nomes;
    if (!busca) {
        // A folder that is there but holds nothing that matches is an empty list.
        const DWORD erro = GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND && PastaExiste(pasta)) return nomes;
        LancaErroSistema(pasta, erro);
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

std::wstring PastaDoPrograma() {
    std::vector<wchar_t> nome(MAX_PATH);
    for (;;) {
        DWORD tamanho = GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
        if (tamanho < nome.size()) return ExtraiPasta(std::wstring(nome.data(), tamanho));
        nome.resize(nome.size() * 2);
    }
}

std::wstring PastaDoSistema() {
    wchar_t pasta[MAX_PATH];
    UINT tamanho = GetSystemDirectoryW(pasta, MAX_PATH);
    return ComBarraFinal(std::wstring(pasta, tamanho));
}

std::wstring PastaAtual() {
    DWORD tamanho = GetCurrentDirectoryW(0, nullptr);
    std::wstring pasta(tamanho, L'\0');
    pasta.resize(GetCurrentDirectoryW(tamanho, pasta.data()));
    return ComBarraFinal(pasta);
}

std::wstring PastaTemporaria() {
    wchar_t pasta[MAX_PATH + 1];
    DWORD tamanho = GetTempPathW(MAX_PATH + 1, pasta);
    return ComBarraFinal(std::wstring(pasta, tamanho));
}

std::wstring ExtraiPasta(const std::wstring& caminho) {
    size_t posicao = caminho.find_last_of(L"\\:");
    return posicao == std::wstring::npos ? std::wstring() : caminho.substr(0, posicao + 1);
}

std::wstring ExtraiNomeArquivo(const std::wstring& caminho) {
    size_t posicao = caminho.find_last_of(L"\\:");
    return posicao == std::wstring::npos ? caminho : caminho.substr(posicao + 1);
}

std::wstring ExtraiExtensao(const std::wstring& caminho) {
    size_t posicao = caminho.find_last_of(L".\\:");
    if (posicao == std::wstring::npos || caminho[posicao] != L'.') return {};
    return caminho.substr(posicao);
}

std::wstring ComBarraFinal(const std::wstring& pasta) {
    return (!pasta.empty() && pasta.back() == L'\\') ? pasta : pasta + L'\\';
}

bool MesmoNome(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

static std::wstring MapeiaCaixa(const std::wstring& texto, DWORD regra) {
    if (texto.empty()) return texto;
    std::wstring saida(texto);
    LCMapStringEx(LOCALE_NAME_INVARIANT, regra, texto.c_str(), static_cast<int>(texto.size()), saida.data(),
                  static_cast<int>(saida.size()), nullptr, nullptr, 0);
    return saida;
}

std::wstring Maiusculas(const std::wstring& texto) { return MapeiaCaixa(texto, LCMAP_UPPERCASE); }
std::wstring Minusculas(const std::wstring& texto) { return MapeiaCaixa(texto, LCMAP_LOWERCASE); }

}  // namespace os
