#include "install/ManifestoPacote.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <optional>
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

ResumoOuErro ResumoDe(const std::wstring& caminho) {
    try {
        return os::Sha256DeArquivo(caminho);
    } catch (const os::Exception& erro) {
        return erro.Mensagem();
    }
}

// The package's files as a walk finds them: those beside the program (which need not be listed) and
// every one under "Arquivos" (which must be).
std::vector<ArquivoDoPacote> ArquivosDoPacote(const std::wstring& sPastaPacote) {
    std::vector<ArquivoDoPacote> arquivos;
    ListaPasta(sPastaPacote, L"", [&](const WIN32_FIND_DATAW& item, const std::wstring& relativo) {
        if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) arquivos.push_back({relativo, TamanhoDe(item), false});
    });
    PercorrePacote(sPastaPacote, std::wstring(kPastaDoPacote) + L"\\", {}, arquivos);
    return arquivos;
}

// A listed path the walk can find: a file beside the program or under "Arquivos". Any other is missing
// whatever lies there, so it is not read.
bool AoAlcanceDoPercurso(const std::wstring& sCaminho) {
    const size_t barra = sCaminho.find(L'\\');
    return barra == std::wstring::npos || os::MesmoNome(sCaminho.substr(0, barra), kPastaDoPacote);
}

// The walk of the package, and the SHA-256 of each listed file (by its path in the manifest) that has
// the size the manifest gives; empty for the others.
struct PacoteLido {
    std::vector<ArquivoDoPacote> arquivos;
    std::vector<std::optional<ResumoOuErro>> resumos;  // one per entry of the manifest
};

// Hashing is processor work (the extractor has just written the files, so they are read from memory)
// and machines have two cores or more (on one, the threads take turns). The walk and a thread's start
// cost as much as hashing a fifth of the demonstration's package (measured under Wine), so this thread
// starts on the manifest's own list at once, calling `responde` before each file it takes (and once
// more at its end), while a helper thread walks the package and then hashes beside it. The walk alone
// says what the package holds: a hash is only used for a file it found with the listed size.
PacoteLido LePacote(const std::wstring& sRaiz, const std::vector<EntradaManifesto>& entradas,
                    const std::function<void()>& responde) {
    PacoteLido lido;
    lido.resumos.resize(entradas.size());
    std::atomic<size_t> proximo{0};
    const auto resume = [&](os::CalculadoraSha256& calculadora, const std::function<void()>& antes) {
        for (;;) {
            antes();
            const size_t i = proximo++;
            if (i >= entradas.size()) return;
            const EntradaManifesto& entrada = entradas[i];
            if (!AoAlcanceDoPercurso(entrada.sCaminho)) continue;
            try {
                if (const auto resumo = calculadora.DeArquivoDoTamanho(sRaiz + entrada.sCaminho, entrada.iTamanho))
                    lido.resumos[i] = *resumo;
            } catch (const os::Exception& erro) {
                lido.resumos[i] = erro.Mensagem();
            }
        }
    };
    std::exception_ptr falhaDoAjudante;
    std::thread ajudante([&] {
        try {
            lido.arquivos = ArquivosDoPacote(sRaiz);
            os::CalculadoraSha256 calculadora;
            resume(calculadora, [] {});
        } catch (...) {
            falhaDoAjudante = std::current_exception();
            proximo = entradas.size();  // a package that cannot be walked is refused as it is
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
        } espera{proximo, ajudante, entradas.size()};
        os::CalculadoraSha256 calculadora;
        resume(calculadora, responde);
    }
    if (falhaDoAjudante) std::rethrow_exception(falhaDoAjudante);
    return lido;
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
        PacoteLido lido = LePacote(sPastaPacote, entradas, responde);
        std::map<std::wstring, size_t> entradaDe;  // name as Windows compares it -> its entry
        for (size_t i = 0; i < entradas.size(); ++i) entradaDe.emplace(os::MaiusculasDeNome(entradas[i].sCaminho), i);
        return ComparaComManifesto(entradas, lido.arquivos, [&](const std::vector<std::wstring>& relativos) {
            std::vector<ResumoOuErro> resumos;
            for (const std::wstring& relativo : relativos) {
                std::optional<ResumoOuErro>& resumo = lido.resumos[entradaDe.at(os::MaiusculasDeNome(relativo))];
                // Its size changed between the walk and the read: the file as it is now decides.
                if (!resumo) resumo = ResumoDe(sPastaPacote + relativo);
                resumos.push_back(*resumo);
            }
            return resumos;
        });
    } catch (const os::Exception& erro) {
        return {erro.Mensagem()};
    }
}

}  // namespace install
