/*
 * Win32 file helpers for the packager: opening, creating, temporary names beside a target,
 * protected and nested folders, and the reader and writer classes. SaidaArquivo buffers appended
 * output up to 4 MiB and writes it at the file's end with positioned writes. Its inicioBuffer_
 * keeps the file offset where the buffer begins, so GravaEm can patch earlier bytes either in
 * memory or on disk. FonteArquivo reads at explicit offsets within the size taken when it was
 * built; OrigemArquivo and DestinoArquivo read and write sequentially. Every Win32 failure becomes
 * an exception that names the file.
 */
#include "empacotador/ArquivosWindows.h"

#include <cstdint>
#include <cstring>

#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Seguranca.h"

namespace empacotador {

namespace {

// 4 MiB: 4 << 20 = 4 194 304 bytes.
constexpr size_t kBuffer = 4 << 20;
// 1 GiB, the largest single ReadFile or WriteFile request and also the largest file
// LeArquivoInteiro accepts.
constexpr DWORD kMaiorLeitura = 1 << 30;

// Splits a 64-bit offset into the two halves of OVERLAPPED: 0x100000010 gives Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED Posicao(uint64_t posicao) {
    OVERLAPPED o{};
    o.Offset = static_cast<DWORD>(posicao);
    o.OffsetHigh = static_cast<DWORD>(posicao >> 32);
    return o;
}

// Loops because WriteFile may write less than asked, and treats a zero-byte write as failure so
// the loop cannot spin forever. With an OVERLAPPED the offset is moved past each part so the next
// part lands right after it; with nullptr the file pointer does the moving.
void GravaTudo(HANDLE arquivo, const std::wstring& nome, const void* dados, size_t tamanho, OVERLAPPED* onde) {
    auto bytes = static_cast<const char*>(dados);
    while (tamanho) {
        DWORD parte = static_cast<DWORD>(std::min<size_t>(tamanho, kMaiorLeitura)), gravados = 0;
        if (!WriteFile(arquivo, bytes, parte, &gravados, onde) || gravados == 0) os::LancaErroSistema(nome);
        bytes += gravados;
        tamanho -= gravados;
        if (onde) {
            uint64_t seguinte = (static_cast<uint64_t>(onde->OffsetHigh) << 32 | onde->Offset) + gravados;
            *onde = Posicao(seguinte);
        }
    }
}

}  // namespace

os::HandleKernel AbreParaLer(const std::wstring& caminho) {
    // FILE_SHARE_READ lets other readers open the file meanwhile, but no writer.
    os::HandleKernel arquivo(CreateFileW(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!arquivo) os::LancaErroSistema(caminho);
    return arquivo;
}

os::HandleKernel CriaParaGravar(const std::wstring& caminho) {
    // CREATE_ALWAYS truncates an existing file, and sharing mode 0 keeps anyone else from opening
    // it while the handle lives.
    os::HandleKernel arquivo(CreateFileW(caminho.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!arquivo) os::LancaErroSistema(caminho);
    return arquivo;
}

// How often a taken random name is drawn again before giving up.
constexpr int kTentativas = 16;

// CREATE_NEW refuses an existing file, so a name already taken is drawn again. Only a name-taken
// error retries: after 17 attempts in all (tentativa 0 to 16), the last error is thrown. nome
// holds the last name tried.
os::HandleKernel CriaTemporarioAoLado(const std::wstring& final, const std::wstring& sufixo, std::wstring& nome) {
    for (int tentativa = 0;; ++tentativa) {
        nome = final + L"." + os::ParteAleatoria() + sufixo;
        os::HandleKernel arquivo(CreateFileW(nome.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (arquivo) return arquivo;
        if (!os::NomeOcupado(GetLastError()) || tentativa == kTentativas) os::LancaErroSistema(nome);
    }
}

// Flags 0 make the rename fail rather than replace an existing file, so a taken random name is
// drawn again; the function returns the name the file now has.
std::wstring AfastaAoLado(const std::wstring& caminho) {
    for (int tentativa = 0;; ++tentativa) {
        std::wstring afastado = caminho + L"." + os::ParteAleatoria() + L".~orv";
        if (MoveFileExW(caminho.c_str(), afastado.c_str(), 0)) return afastado;
        if (!os::NomeOcupado(GetLastError()) || tentativa == kTentativas) os::LancaErroSistema(caminho);
    }
}

void CriaPastaProtegida(const std::wstring& pasta) {
    // Made with its permissions, never given them after: there is no moment in which the download
    // folder's users could put something inside.
    os::DescritorSeguranca descritor = os::PastaSomenteAdministradores();
    if (!CreateDirectoryW(pasta.c_str(), descritor.Atributos())) os::LancaErroSistema(pasta);
}

std::wstring CaminhoCompleto(const std::wstring& caminho) {
    // The first call, with no buffer, returns the size including the terminating null, and the
    // second returns the length without it, which the resize keeps. A 10-character result such as
    // C:\w\a.txt asks for 11 and returns 10.
    DWORD tamanho = GetFullPathNameW(caminho.c_str(), 0, nullptr, nullptr);
    std::wstring completo(tamanho, L'\0');
    tamanho = GetFullPathNameW(caminho.c_str(), tamanho, completo.data(), nullptr);
    if (tamanho == 0) os::LancaErroSistema(caminho);
    completo.resize(tamanho);
    return completo;
}

std::string LeArquivoInteiro(const std::wstring& caminho) {
    os::HandleKernel arquivo = AbreParaLer(caminho);
    FonteArquivo fonte(arquivo.get(), caminho);
    // Files over 1 GiB are refused before allocating, so the size always fits the string.
    if (fonte.Tamanho() > kMaiorLeitura) throw os::Exception(L"Arquivo grande demais: " + caminho);
    std::string bytes(static_cast<size_t>(fonte.Tamanho()), '\0');
    fonte.LeEm(0, bytes.data(), bytes.size());
    return bytes;
}

void CriaPastas(const std::wstring& pasta, std::vector<std::wstring>& criadas) {
    // Stops at an empty path, at a bare drive such as C:, and at a folder that already exists.
    if (pasta.empty() || pasta.back() == L':' || os::PastaExiste(pasta)) return;
    std::wstring acima = os::ExtraiPasta(pasta);
    while (acima.size() > 1 && acima.back() == L'\\') acima.pop_back();
    // Parents are created first; the comparison with pasta stops the recursion when taking off the
    // last part gives back the same path.
    if (acima != pasta && !acima.empty() && acima.back() != L':') CriaPastas(acima, criadas);
    if (!CreateDirectoryW(pasta.c_str(), nullptr)) {
        // The folder may have been created by someone else in the meantime. That counts as
        // success, but the folder is not added to criadas, which lists only folders made here.
        if (GetLastError() == ERROR_ALREADY_EXISTS && os::PastaExiste(pasta)) return;
        os::LancaErroSistema(pasta);
    }
    // Pushed after its parents, so criadas runs from the outermost folder to the innermost.
    criadas.push_back(pasta);
}

// The buffer's offset starts at the current end of the file, so output is appended to what the
// file already holds.
SaidaArquivo::SaidaArquivo(HANDLE arquivo, std::wstring nome) : arquivo_(arquivo), nome_(std::move(nome)) {
    LARGE_INTEGER fim{};
    if (!SetFilePointerEx(arquivo_, LARGE_INTEGER{}, &fim, FILE_END)) os::LancaErroSistema(nome_);
    inicioBuffer_ = static_cast<uint64_t>(fim.QuadPart);
    buffer_.reserve(kBuffer);
}

void SaidaArquivo::Grava(const void* dados, size_t tamanho) {
    // Flushes first when the new data would overflow the buffer. With 3 MiB buffered and 2 MiB
    // arriving, the 3 MiB go out and the 2 MiB are buffered; data of 4 MiB or more then goes
    // straight to the file, the buffer being empty by then.
    if (buffer_.size() + tamanho > kBuffer) Descarrega();
    if (tamanho >= kBuffer) {
        GravaDireto(dados, tamanho);
    } else {
        auto bytes = static_cast<const char*>(dados);
        buffer_.insert(buffer_.end(), bytes, bytes + tamanho);
    }
}

void SaidaArquivo::GravaEm(uint64_t posicao, const void* dados, size_t tamanho) {
    // An offset at or after inicioBuffer_ lies in the unwritten buffer and is patched in memory,
    // so the range must lie within what has already been buffered, as memcpy does not grow it.
    // Earlier offsets are already on disk and are written in place.
    if (posicao >= inicioBuffer_) {
        std::memcpy(buffer_.data() + (posicao - inicioBuffer_), dados, tamanho);
        return;
    }
    OVERLAPPED onde = Posicao(posicao);
    GravaTudo(arquivo_, nome_, dados, tamanho, &onde);
}

void SaidaArquivo::Descarrega() {
    GravaDireto(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void SaidaArquivo::GravaDireto(const void* dados, size_t tamanho) {
    // Always at the end, also after a positioned patch moved the file pointer.
    OVERLAPPED onde = Posicao(inicioBuffer_);
    GravaTudo(arquivo_, nome_, dados, tamanho, &onde);
    // inicioBuffer_ moves past the written bytes, so it always equals the length of the file on
    // disk.
    inicioBuffer_ += tamanho;
}

size_t OrigemArquivo::Le(void* destino, size_t tamanho) {
    DWORD lidos = 0;
    // Reads at most 1 GiB per call and returns the count; a successful read of 0 bytes is the end
    // of the file, and callers loop for more.
    if (!ReadFile(arquivo_.get(), destino, static_cast<DWORD>(std::min<size_t>(tamanho, kMaiorLeitura)), &lidos, nullptr))
        os::LancaErroSistema(nome_);
    return lidos;
}

FonteArquivo::FonteArquivo(HANDLE arquivo, std::wstring nome) : arquivo_(arquivo), nome_(std::move(nome)) {
    LARGE_INTEGER tamanho{};
    if (!GetFileSizeEx(arquivo_, &tamanho)) os::LancaErroSistema(nome_);
    // The size is fixed here, and LeEm checks every range against it.
    tamanho_ = static_cast<uint64_t>(tamanho.QuadPart);
}

void FonteArquivo::LeEm(uint64_t posicao, void* destino, size_t tamanho) {
    // Written so that nothing overflows: posicao + tamanho could wrap, while tamanho_ − posicao
    // cannot once posicao ≤ tamanho_. In a 100-byte file, reading 10 bytes at 95 fails because 10
    // > 5.
    if (posicao > tamanho_ || tamanho > tamanho_ - posicao) throw ArquivoDanificado(L"leitura além do fim do arquivo");
    auto bytes = static_cast<char*>(destino);
    while (tamanho) {
        OVERLAPPED onde = Posicao(posicao);
        DWORD lidos = 0;
        if (!ReadFile(arquivo_, bytes, static_cast<DWORD>(std::min<size_t>(tamanho, kMaiorLeitura)), &lidos, &onde))
            os::LancaErroSistema(nome_);
        // Zero bytes before the range is complete means the file is shorter than the size
        // recorded; this is reported as damage instead of looping.
        if (lidos == 0) throw ArquivoDanificado(L"leitura além do fim do arquivo");
        bytes += lidos;
        posicao += lidos;
        tamanho -= lidos;
    }
}

// Writes sequentially through the file pointer, with no buffering of its own.
void DestinoArquivo::Grava(const void* dados, size_t tamanho) { GravaTudo(arquivo_, nome_, dados, tamanho, nullptr); }

}  // namespace empacotador
