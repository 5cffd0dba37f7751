/*
 * Computes SHA-256 through CNG functions resolved from bcrypt.dll. A single Cng, built on the
 * first call to Api(), holds the function pointers, the open provider and the size of a hash
 * object. Each CalculadoraSha256 owns a 1 MB read buffer and a hash-object buffer of that size,
 * and reuses both for every file it hashes. Abre opens a file for sequential reading and refuses
 * anything that is not a disk file; Resume creates a hash in the object buffer, feeds it block by
 * block until a read returns nothing, and finishes it into 32 bytes.
 */
#include "os/Sha256.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdio>

#include "os/BibliotecaDoSistema.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"

namespace os {

namespace {

// The CNG functions used, with the SHA-256 provider, which is costly to open: loaded once and kept
// until the process ends. The provider may be used by several threads at once, each with hash
// objects of its own.
class Cng {
public:
    Cng() {
        dll_.Resolve(BCryptOpenAlgorithmProvider, "BCryptOpenAlgorithmProvider");
        dll_.Resolve(BCryptCloseAlgorithmProvider, "BCryptCloseAlgorithmProvider");
        dll_.Resolve(BCryptGetProperty, "BCryptGetProperty");
        dll_.Resolve(BCryptCreateHash, "BCryptCreateHash");
        dll_.Resolve(BCryptHashData, "BCryptHashData");
        dll_.Resolve(BCryptFinishHash, "BCryptFinishHash");
        dll_.Resolve(BCryptDestroyHash, "BCryptDestroyHash");
        Confere(BCryptOpenAlgorithmProvider(&algoritmo_, BCRYPT_SHA256_ALGORITHM, nullptr, 0), L"abrir o SHA-256");
        ULONG escritos = 0;
        // The object length is the size of the buffer each CalculadoraSha256 allocates and hands
        // to BCryptCreateHash.
        Confere(BCryptGetProperty(algoritmo_, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&tamanhoObjeto_),
                                  static_cast<ULONG>(sizeof(tamanhoObjeto_)), &escritos, 0),
                L"medir o objeto do SHA-256");
    }
    ~Cng() { BCryptCloseAlgorithmProvider(algoritmo_, 0); }
    Cng(const Cng&) = delete;
    Cng& operator=(const Cng&) = delete;

    // CNG answers with an NTSTATUS, which has no text of its own here: the code goes in the message.
    static void Confere(NTSTATUS status, const wchar_t* oQue) {
        // NTSTATUS failures are negative; success and informational codes, zero and up, pass.
        if (status >= 0) return;
        wchar_t codigo[16];
        // "0x" and eight hex digits plus the null take 11 of the 16 characters.
        swprintf(codigo, 16, L"0x%08lX", static_cast<unsigned long>(status));
        throw Exception(L"Falha do CNG (bcrypt.dll) ao " + std::wstring(oQue) + L" (NTSTATUS " + codigo + L").");
    }

    BCRYPT_ALG_HANDLE Algoritmo() const { return algoritmo_; }
    DWORD TamanhoObjeto() const { return tamanhoObjeto_; }

    decltype(&::BCryptOpenAlgorithmProvider) BCryptOpenAlgorithmProvider;
    decltype(&::BCryptCloseAlgorithmProvider) BCryptCloseAlgorithmProvider;
    decltype(&::BCryptGetProperty) BCryptGetProperty;
    decltype(&::BCryptCreateHash) BCryptCreateHash;
    decltype(&::BCryptHashData) BCryptHashData;
    decltype(&::BCryptFinishHash) BCryptFinishHash;
    decltype(&::BCryptDestroyHash) BCryptDestroyHash;

private:
    BibliotecaDoSistema dll_{L"bcrypt.dll"};
    BCRYPT_ALG_HANDLE algoritmo_ = nullptr;
    DWORD tamanhoObjeto_ = 0;
};

const Cng& Api() {
    // A function-local static: built on first use, and C++ guarantees it is built once even when
    // threads race; if the constructor throws, the next call tries again.
    static const Cng api;
    return api;
}

struct TracosHash {
    using Tipo = BCRYPT_HASH_HANDLE;
    static Tipo Vazio() { return nullptr; }
    static bool Valido(Tipo h) { return h != nullptr; }
    // Only a hash handle that exists is destroyed, so Api() has already been built by the time
    // this runs.
    static void Fecha(Tipo h) { Api().BCryptDestroyHash(h); }
};
using HandleHash = Handle<TracosHash>;

// Large reads: the cost per call is what a package of many small files pays anyway.
constexpr DWORD kBloco = 1 << 20;

HandleKernel Abre(const std::wstring& caminho) {
    // Others may still read the file or delete it meanwhile, but not open it for writing.
    HandleKernel arquivo(CreateFileW(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!arquivo) LancaErroSistema(caminho);
    // Checked after opening, because a name such as CON opens a character device without error.
    if (GetFileType(arquivo.get()) != FILE_TYPE_DISK)
        throw Exception(caminho + L": o nome não leva a um arquivo em disco");
    return arquivo;
}

}  // namespace

CalculadoraSha256::CalculadoraSha256()
    : bloco_(new unsigned char[kBloco]), objeto_(new unsigned char[Api().TamanhoObjeto()]) {}

std::array<unsigned char, 32> CalculadoraSha256::Resume(HANDLE arquivo, const std::wstring& caminho) {
    const Cng& api = Api();
    BCRYPT_HASH_HANDLE criado = nullptr;
    Cng::Confere(api.BCryptCreateHash(api.Algoritmo(), &criado, objeto_.get(), api.TamanhoObjeto(), nullptr, 0, 0),
                 L"criar o SHA-256");
    // From here the hash is destroyed on every path, including a read error thrown below.
    HandleHash hash(criado);
    for (;;) {
        DWORD lidos = 0;
        if (!ReadFile(arquivo, bloco_.get(), kBloco, &lidos, nullptr)) LancaErroSistema(caminho);
        // A successful ReadFile that returns zero bytes marks the end of the file.
        if (lidos == 0) break;
        Cng::Confere(api.BCryptHashData(hash.get(), bloco_.get(), lidos, 0), L"calcular o SHA-256");
    }
    std::array<unsigned char, 32> resumo{};
    Cng::Confere(api.BCryptFinishHash(hash.get(), resumo.data(), static_cast<ULONG>(resumo.size()), 0),
                 L"concluir o SHA-256");
    return resumo;
}

std::array<unsigned char, 32> CalculadoraSha256::DeArquivo(const std::wstring& caminho) {
    return Resume(Abre(caminho).get(), caminho);
}

std::optional<std::array<unsigned char, 32>> CalculadoraSha256::DeArquivoDoTamanho(const std::wstring& caminho,
                                                                                  unsigned long long tamanho) {
    const HandleKernel arquivo = Abre(caminho);
    LARGE_INTEGER atual{};
    if (!GetFileSizeEx(arquivo.get(), &atual)) LancaErroSistema(caminho);
    // The size is compared before anything is read: a file expected at 1000 bytes but holding 5
    // 000 000 returns empty with no byte hashed.
    if (static_cast<unsigned long long>(atual.QuadPart) != tamanho) return std::nullopt;
    return Resume(arquivo.get(), caminho);
}

std::array<unsigned char, 32> Sha256DeArquivo(const std::wstring& caminho) {
    // A new calculator for each call, so each call allocates its own 1 MB buffer.
    return CalculadoraSha256().DeArquivo(caminho);
}

}  // namespace os
