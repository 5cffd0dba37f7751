#include "install/ManifestoPacote.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "install/Manifesto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Sha256.h"

namespace install {

namespace {

const wchar_t kPastaDoPacote[] = L"Arquivos";
// No package's manifest comes near this: a larger file is not read into memory.
constexpr unsigned long long kLimiteManifesto = 64ull << 20;

unsigned long long TamanhoDe(const WIN32_FIND_DATAW& item) {
    return static_cast<unsigned long long>(item.nFileSizeHigh) << 32 | item.nFileSizeLow;
}

bool NomeFora(const std::wstring& nome, const std::vector<std::wstring>& fora) {
    return std::any_of(fora.begin(), fora.end(), [&](const std::wstring& f) { return os::MesmoNome(nome, f); });
}

// The entries of one folder of the package, "." and ".." left out; sRelativo is the folder's path
// relative to sRaiz, empty or ending with a backslash.
template <typename Visita>
void ListaPasta(const std::wstring& sRaiz, const std::wstring& sRelativo, Visita visita) {
    WIN32_FIND_DATAW item;
    os::HandleBusca busca(FindFirstFileExW((sRaiz + sRelativo + L"*").c_str(), FindExInfoBasic, &item,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!busca) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return;
        os::LancaErroSistema(sRaiz + sRelativo);
    }
    do {
        const std::wstring nome = item.cFileName;
        if (nome != L"." && nome != L"..") visita(item, sRelativo + nome);
    } while (FindNextFileW(busca.get(), &item));
}

// Every file under the folder sRelativo (ending with a backslash), its sub-folders included, less
// the names `fora`. A link is never followed: what it leads to is no part of the package.
void PercorrePacote(const std::wstring& sRaiz, const std::wstring& sRelativo, const std::vector<std::wstring>& fora,
                    std::vector<ArquivoDoPacote>& arquivos) {
    ListaPasta(sRaiz, sRelativo, [&](const WIN32_FIND_DATAW& item, const std::wstring& relativo) {
        if (NomeFora(item.cFileName, fora)) return;
        if ((item.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(item.dwReserved0))
            throw os::Exception(relativo + L": é uma ligação (junção ou link simbólico), que um pacote não traz");
        if (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            PercorrePacote(sRaiz, relativo + L"\\", fora, arquivos);
        else if (!os::MesmoNome(relativo, kManifestoDoPacote))
            arquivos.push_back({relativo, TamanhoDe(item), true});
    });
}

std::string LeArquivo(const std::wstring& caminho) {
    os::HandleKernel arquivo(CreateFileW(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!arquivo) os::LancaErroSistema(caminho);
    LARGE_INTEGER tamanho{};
    if (!GetFileSizeEx(arquivo.get(), &tamanho)) os::LancaErroSistema(caminho);
    if (static_cast<unsigned long long>(tamanho.QuadPart) > kLimiteManifesto)
        throw os::Exception(L"o arquivo é grande demais para um manifesto");
    std::string bytes(static_cast<size_t>(tamanho.QuadPart), '\0');
    DWORD lidos = 0;
    if (!bytes.empty() && (!ReadFile(arquivo.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &lidos, nullptr) ||
                           lidos != bytes.size()))
        os::LancaErroSistema(caminho);
    return bytes;
}

// The SHA-256 of the files `relativos` of sRaiz, two at a time: the comparison is processor work
// (the files were just written by the extractor, so they are read from memory) and machines have
// two cores or more (on one, the two threads take turns). This thread takes its share, calling `responde` before each file it takes
// (and once more at the end); a helper thread takes the rest.
std::vector<ResumoOuErro> ResumosLadoALado(const std::wstring& sRaiz, const std::vector<std::wstring>& relativos,
                                           const std::function<void()>& responde) {
    std::vector<ResumoOuErro> resumos(relativos.size());
    std::atomic<size_t> proximo{0};
    const auto resume = [&](os::CalculadoraSha256& calculadora, const std::function<void()>& antes) {
        for (;;) {
            antes();
            const size_t i = proximo++;
            if (i >= relativos.size()) return;
            try {
                resumos[i] = calculadora.DeArquivo(sRaiz + relativos[i]);
            } catch (const os::Exception& erro) {
                resumos[i] = erro.Mensagem();
            }
        }
    };
    std::exception_ptr falhaDoAjudante;
    std::thread ajudante([&] {
        try {
            os::CalculadoraSha256 calculadora;
            resume(calculadora, [] {});
        } catch (...) {
            falhaDoAjudante = std::current_exception();
        }
    });
    {
        // Whatever ends this thread's share (a failure, or `responde` ending the run), the helper
        // takes no further file and is waited for before the results go out of scope.
        struct EsperaAjudante {
            std::atomic<size_t>& proximo;
            std::thread& ajudante;
            size_t total;
            ~EsperaAjudante() {
                proximo = total;
                ajudante.join();
            }
        } espera{proximo, ajudante, relativos.size()};
        os::CalculadoraSha256 calculadora;
        resume(calculadora, responde);
    }
    if (falhaDoAjudante) std::rethrow_exception(falhaDoAjudante);
    return resumos;
}

}  // namespace

void GravaManifesto(const std::wstring& sRaiz, const std::vector<std::wstring>& relativos,
                    const std::wstring& sManifesto) {
    std::vector<EntradaManifesto> entradas;
    os::CalculadoraSha256 calculadora;
    for (const std::wstring& relativo : relativos) {
        const std::wstring caminho = sRaiz + relativo;
        const std::optional<unsigned long long> tamanho = os::TamanhoArquivo(caminho);
        if (!tamanho) os::LancaErroSistema(caminho);
        if (!CaminhoDeManifestoValido(relativo))
            throw os::Exception(L"O nome " + caminho + L" não pode constar de um manifesto.");
        entradas.push_back({relativo, *tamanho, calculadora.DeArquivo(caminho)});
    }
    const std::string texto = TextoDoManifesto(std::move(entradas));
    os::HandleKernel arquivo(CreateFileW(sManifesto.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!arquivo) os::LancaErroSistema(sManifesto);
    DWORD escritos = 0;
    if (!WriteFile(arquivo.get(), texto.data(), static_cast<DWORD>(texto.size()), &escritos, nullptr) ||
        escritos != texto.size())
        os::LancaErroSistema(sManifesto);
}

std::vector<std::wstring> ArquivosDoInstalador(const std::wstring& sPastaRelease, const std::vector<std::wstring>& soltos,
                                               const std::vector<std::wstring>& fora) {
    std::vector<std::wstring> relativos;
    for (const std::wstring& solto : soltos)
        if (!NomeFora(solto, fora) && os::ArquivoExiste(sPastaRelease + solto)) relativos.push_back(solto);
    if (NomeFora(kPastaDoPacote, fora)) return relativos;
    std::vector<ArquivoDoPacote> arquivos;
    PercorrePacote(sPastaRelease, std::wstring(kPastaDoPacote) + L"\\", fora, arquivos);
    for (const ArquivoDoPacote& arquivo : arquivos) relativos.push_back(arquivo.sCaminho);
    return relativos;
}

std::vector<std::wstring> ConfereManifesto(const std::wstring& sPastaPacote, const std::function<void()>& responde) {
    const std::wstring manifesto = sPastaPacote + kManifestoDoPacote;
    if (GetFileAttributesW(manifesto.c_str()) == INVALID_FILE_ATTRIBUTES &&
        (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND))
        return {};
    try {
        const std::vector<EntradaManifesto> entradas = [&] {
            try {
                return LeManifesto(LeArquivo(manifesto));
            } catch (const os::Exception& erro) {
                throw os::Exception(std::wstring(kManifestoDoPacote) + L", " + erro.Mensagem());
            }
        }();
        std::vector<ArquivoDoPacote> arquivos;
        ListaPasta(sPastaPacote, L"", [&](const WIN32_FIND_DATAW& item, const std::wstring& relativo) {
            if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) arquivos.push_back({relativo, TamanhoDe(item), false});
        });
        PercorrePacote(sPastaPacote, std::wstring(kPastaDoPacote) + L"\\", {}, arquivos);
        return ComparaComManifesto(entradas, arquivos, [&](const std::vector<std::wstring>& relativos) {
            return ResumosLadoALado(sPastaPacote, relativos, responde);
        });
    } catch (const os::Exception& erro) {
        return {erro.Mensagem()};
    }
}

}  // namespace install
