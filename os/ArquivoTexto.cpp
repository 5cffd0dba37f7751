/*
 * Moves text between wide strings and code-page bytes. Reading decodes a UTF-8 or UTF-16
 * byte-order mark, or else takes ANSI, and splits at CR, LF or CR LF. Writing converts each line
 * exactly or refuses, and ends each line with CR LF. Files are written in place, replaced through
 * a temporary file in the same folder, or appended to line by line through ArquivoDeAcrescimo.
 */
#include "os/ArquivoTexto.h"

#include <windows.h>

#include <algorithm>

#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"

namespace os {

// A sizing call, then a filling call into a string of that length; when the sizing call fails it
// returns 0 and the result is empty.
static std::wstring Converte(UINT paginaCodigo, const char* bytes, size_t tamanho) {
    if (tamanho == 0) return {};
    int caracteres = MultiByteToWideChar(paginaCodigo, 0, bytes, static_cast<int>(tamanho), nullptr, 0);
    std::wstring texto(static_cast<size_t>(caracteres), L'\0');
    MultiByteToWideChar(paginaCodigo, 0, bytes, static_cast<int>(tamanho), texto.data(), caracteres);
    return texto;
}

// The text in the code page, exactly: no best-fit substitution, nothing replaced by the default
// character; nullopt when that is not possible.
static std::optional<std::string> NaPaginaDeCodigo(const std::wstring& texto, UINT paginaCodigo) {
    // Empty text is answered here, since a conversion of zero characters reports failure and would
    // read as text that does not fit.
    if (texto.empty()) return std::string();
    BOOL substituiu = FALSE;
    int tamanho = WideCharToMultiByte(paginaCodigo, WC_NO_BEST_FIT_CHARS, texto.c_str(), static_cast<int>(texto.size()),
                                      nullptr, 0, nullptr, &substituiu);
    // Zero is a failed conversion; the flag is set when any character had no exact match, and
    // WC_NO_BEST_FIT_CHARS keeps a look-alike from hiding that.
    if (tamanho <= 0 || substituiu) return std::nullopt;
    std::string bytes(static_cast<size_t>(tamanho), '\0');
    WideCharToMultiByte(paginaCodigo, WC_NO_BEST_FIT_CHARS, texto.c_str(), static_cast<int>(texto.size()), bytes.data(),
                        tamanho, nullptr, nullptr);
    return bytes;
}

static std::wstring TextoIntransponivel(const std::wstring& texto) {
    return L"O texto \"" + texto + L"\" tem caracteres que a página de código do Windows não representa.";
}

std::string ParaAnsi(const std::wstring& texto) {
    if (auto bytes = NaPaginaDeCodigo(texto, CP_ACP)) return *bytes;
    throw os::Exception(TextoIntransponivel(texto));
}

// The file's bytes: every line in the code page, each ending with CR LF.
static std::string BytesDasLinhas(const std::wstring& caminho, const std::vector<std::wstring>& linhas,
                                  UINT paginaCodigo) {
    // Every line, the last included, gets CR LF; an empty list gives no bytes. The first line that
    // does not fit stops it and is named in the message.
    std::string bytes;
    for (const auto& linha : linhas) {
        auto convertida = NaPaginaDeCodigo(linha, paginaCodigo);
        if (!convertida)
            throw os::Exception(L"O arquivo \"" + caminho + L"\" não foi gravado. " + TextoIntransponivel(linha));
        bytes += *convertida + "\r\n";
    }
    return bytes;
}

static void GravaNaPaginaDeCodigo(const std::wstring& caminho, const std::vector<std::wstring>& linhas,
                                  UINT paginaCodigo) {
    // Converted before the file is opened: CREATE_ALWAYS empties an existing file, so a line that
    // does not fit throws while the old contents still stand.
    const std::string bytes = BytesDasLinhas(caminho, linhas, paginaCodigo);
    os::HandleKernel arquivo(
        CreateFileW(caminho.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!arquivo) os::LancaErroSistema(caminho);
    DWORD gravados = 0;
    if (!WriteFile(arquivo.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &gravados, nullptr) ||
        gravados != bytes.size())
        os::LancaErroSistema(caminho);
}

void GravaLinhas(const std::wstring& caminho, const std::vector<std::wstring>& linhas) {
    GravaNaPaginaDeCodigo(caminho, linhas, CP_ACP);
}

void GravaBatch(const std::wstring& caminho, const std::vector<std::wstring>& linhas) {
    GravaNaPaginaDeCodigo(caminho, linhas, CP_OEMCP);
}

void GravaBatchNaPagina(const std::wstring& caminho, const std::vector<std::wstring>& linhas, unsigned paginaCodigo) {
    GravaNaPaginaDeCodigo(caminho, linhas, paginaCodigo);
}

bool CabeEmAnsi(const std::wstring& texto) { return NaPaginaDeCodigo(texto, CP_ACP).has_value(); }

bool CabeEmBatch(const std::vector<std::wstring>& linhas) {
    return std::all_of(linhas.begin(), linhas.end(),
                       [](const std::wstring& linha) { return NaPaginaDeCodigo(linha, CP_OEMCP).has_value(); });
}

std::wstring DecodificaTexto(const std::string& bytes) {
    auto comeca = [&](std::string_view marca) { return bytes.compare(0, marca.size(), marca) == 0; };
    if (comeca("\xEF\xBB\xBF")) return Converte(CP_UTF8, bytes.data() + 3, bytes.size() - 3);
    bool utf16le = comeca("\xFF\xFE");
    if (utf16le || comeca("\xFE\xFF")) {
        std::wstring texto;
        texto.reserve(bytes.size() / 2);
        // Pairs start at offset 2, past the mark; a trailing odd byte is dropped. Example: FF FE
        // 41 00 and FE FF 00 41 both give L"A".
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            auto primeiro = static_cast<unsigned char>(bytes[i]);
            auto segundo = static_cast<unsigned char>(bytes[i + 1]);
            texto += static_cast<wchar_t>(utf16le ? (segundo << 8 | primeiro) : (primeiro << 8 | segundo));
        }
        return texto;
    }
    return Converte(CP_ACP, bytes.data(), bytes.size());
}

std::vector<std::wstring> LeLinhas(const std::wstring& caminho) {
    // Others may keep reading and writing the file meanwhile; the size is taken once, and only the
    // bytes actually read are kept.
    os::HandleKernel arquivo(CreateFileW(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!arquivo) os::LancaErroSistema(caminho);
    LARGE_INTEGER tamanho{};
    if (!GetFileSizeEx(arquivo.get(), &tamanho)) os::LancaErroSistema(caminho);
    std::string bytes(static_cast<size_t>(tamanho.QuadPart), '\0');
    DWORD lidos = 0;
    if (!bytes.empty() && !ReadFile(arquivo.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &lidos, nullptr))
        os::LancaErroSistema(caminho);
    bytes.resize(lidos);

    return DivideLinhas(DecodificaTexto(bytes));
}

std::vector<std::wstring> DivideLinhas(const std::wstring& texto) {
    std::vector<std::wstring> linhas;
    size_t inicio = 0;
    // CR, LF and CR LF each end one line, and a final terminator adds no empty line:
    // "a\r\nb\n\nc\r\n" gives "a", "b", "", "c". Empty text gives no lines.
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != L'\r' && texto[i] != L'\n') continue;
        linhas.push_back(texto.substr(inicio, i - inicio));
        if (texto[i] == L'\r' && i + 1 < texto.size() && texto[i + 1] == L'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size()) linhas.push_back(texto.substr(inicio));
    return linhas;
}

void GravaLinhasSubstituindo(const std::wstring& caminho, const std::vector<std::wstring>& linhas) {
    // Converted first, so a line that does not fit leaves the old file untouched.
    const std::string bytes = BytesDasLinhas(caminho, linhas, CP_ACP);
    // A read-only file is not to be replaced. Windows refuses to; Wine would replace it.
    if (DWORD atributos = GetFileAttributesW(caminho.c_str());
        atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY))
        os::LancaErroSistema(caminho, ERROR_ACCESS_DENIED);
    wchar_t temporario[MAX_PATH];
    std::wstring pasta = ExtraiPasta(caminho);
    // The temporary file sits in the target's folder (the current folder for a bare name), so the
    // move is a rename on one volume; with 0 as the number, GetTempFileNameW creates it, which is
    // why Descarte deletes it on failure.
    if (!GetTempFileNameW(pasta.empty() ? L"." : pasta.c_str(), L"orv", 0, temporario)) os::LancaErroSistema(caminho);
    // The new file goes away unless it took the old one's place.
    struct Descarte {
        const wchar_t* arquivo;
        bool manter = false;
        ~Descarte() {
            if (!manter) DeleteFileW(arquivo);
        }
    } descarte{temporario};
    {
        // Closed at the end of this block because a handle without sharing would keep the move
        // from taking the file; flushed first so the data is on disk before the name moves.
        os::HandleKernel arquivo(
            CreateFileW(temporario, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!arquivo) os::LancaErroSistema(caminho);
        DWORD gravados = 0;
        if (!WriteFile(arquivo.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &gravados, nullptr) ||
            gravados != bytes.size() || !FlushFileBuffers(arquivo.get()))
            os::LancaErroSistema(caminho);
    }
    if (!MoveFileExW(temporario, caminho.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        os::LancaErroSistema(caminho);
    // Set only after the move succeeded: any throw above leaves Descarte to delete the temporary
    // file.
    descarte.manter = true;
}

std::wstring AnsiComEscapes(const std::wstring& texto) {
    if (CabeEmAnsi(texto)) return texto;
    std::wstring resultado;
    for (size_t i = 0; i < texto.size(); ++i) {
        const bool par = IS_HIGH_SURROGATE(texto[i]) && i + 1 < texto.size() && IS_LOW_SURROGATE(texto[i + 1]);
        const std::wstring caractere = texto.substr(i, par ? 2 : 1);
        if (CabeEmAnsi(caractere)) {
            resultado += caractere;
        } else {
            // Example: the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written
            // "<U+1F600>"; a lone surrogate is escaped by its own value.
            const unsigned ponto = par ? 0x10000u + ((texto[i] - 0xD800u) << 10) + (texto[i + 1] - 0xDC00u)
                                       : static_cast<unsigned>(texto[i]);
            wchar_t escape[16];
            swprintf(escape, 16, L"<U+%04X>", ponto);
            resultado += escape;
        }
        if (par) ++i;
    }
    return resultado;
}

// With Abertura::Novo the file must not exist yet (CREATE_NEW fails otherwise), so no link check
// follows; any other opening creates or opens it, then refuses a link or a file with more than one
// hard link. Append access sends every write to the end.
ArquivoDeAcrescimo::ArquivoDeAcrescimo(const std::wstring& caminho, Abertura abertura) : caminho_(caminho) {
    const bool novo = abertura == Abertura::Novo;
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, so its target is never touched here.
    arquivo_.reset(CreateFileW(caminho.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, novo ? CREATE_NEW : OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!arquivo_) os::LancaErroSistema(caminho);
    if (novo) return;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(arquivo_.get(), &info)) os::LancaErroSistema(caminho);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || info.nNumberOfLinks > 1) {
        // Closed before the throw, so the refused file is not held open.
        arquivo_.reset();
        throw os::Exception(L"O arquivo \"" + caminho +
                            L"\" é um atalho (link) para outro arquivo e não será usado: informe um arquivo comum.");
    }
}

void ArquivoDeAcrescimo::AcrescentaLinha(const std::wstring& linha) {
    // One WriteFile per line, CR LF included; a line outside the ANSI page throws before anything
    // is written.
    const std::string bytes = BytesDasLinhas(caminho_, {linha}, CP_ACP);
    DWORD gravados = 0;
    if (!WriteFile(arquivo_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &gravados, nullptr) ||
        gravados != bytes.size())
        os::LancaErroSistema(caminho_);
}

}  // namespace os
