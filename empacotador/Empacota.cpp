/*
 * Builds the package in a temporary file beside the final name: when an extractor is wanted, it
 * writes the embedded extractor, closes the handle and stamps the icon and picture into that copy,
 * then reopens the file and appends a zip whose offsets start at the extractor's size. Coleta
 * walks each source in a sorted order, checks every stored name against ConjuntoDeNomes, and hands
 * each file to GravadorZip as an open OrigemArquivo. Only after Finaliza and Descarrega is the
 * temporary file renamed over the destination; any exception deletes it.
 */
#include "empacotador/Empacota.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "base/IdsRecursos.h"
#include "empacotador/ArquivosWindows.h"
#include "empacotador/Nomes.h"
#include "empacotador/Recursos.h"
#include "empacotador/Roteiro.h"
#include "os/ArquivoTexto.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"

namespace empacotador {

namespace {

// Ids of our resources in the extractor: its icon group (the one it is built with) and the picture.
constexpr WORD kIdIcone = ID_ICONE_PROGRAMA;
// Name under which the picture is stored as an RT_BITMAP resource in the extractor.
constexpr wchar_t kImagem[] = L"IMAGEM";

// Keeps the exact UTC FILETIME and also the DOS date and time in local time, which a zip entry
// needs; when that conversion fails (a time the DOS format cannot hold), it falls back to midnight
// on the earliest DOS date.
Hora HoraDe(const FILETIME& escrita) {
    Hora hora;
    hora.fileTime = static_cast<uint64_t>(escrita.dwHighDateTime) << 32 | escrita.dwLowDateTime;
    FILETIME local{};
    if (!FileTimeToLocalFileTime(&escrita, &local) || !FileTimeToDosDateTime(&local, &hora.dosData, &hora.dosHora)) {
        // DOS date packs day in bits 0-4, month in 5-8 and years since 1980 above, so (1 << 5) | 1
        // is month 1, day 1, year 0.
        hora.dosData = (1 << 5) | 1;  // 1980-01-01: the earliest a zip can say
        hora.dosHora = 0;
    }
    return hora;
}

// Zip names use forward slashes: "bin\\a.dll" is stored as "bin/a.dll".
std::wstring ParaZip(std::wstring nome) {
    std::replace(nome.begin(), nome.end(), L'\\', L'/');
    return nome;
}

// Walks the sources into the zip, refusing names the extractor would refuse and recording the
// files for VerificaSetup.
class Coleta {
public:
    // `proprios`: the archive's own names, never packed when a source holds them.
    Coleta(const Pedido& pedido, GravadorZip& zip, std::vector<std::wstring> proprios)
        : pedido_(pedido), zip_(zip), proprios_(std::move(proprios)) {}

    // Example: "C:\\rel\\" packs rel's contents at the top level; "C:\\rel" packs them under
    // "rel\\".
    void Origem(const std::wstring& origem) {
        // A folder given with a final backslash gives its contents; without, the folder itself.
        bool conteudo = origem.back() == L'\\' || origem.back() == L'/';
        std::wstring caminho = CaminhoCompleto(origem);
        while (caminho.size() > 3 && (caminho.back() == L'\\' || caminho.back() == L'/')) caminho.pop_back();
        DWORD atributos = GetFileAttributesW(caminho.c_str());
        // A name with wildcards is refused even when the attributes were found.
        if (atributos == INVALID_FILE_ATTRIBUTES || caminho.find_first_of(L"*?") != std::wstring::npos)
            throw os::Exception(L"Origem não encontrada: " + origem);
        WIN32_FILE_ATTRIBUTE_DATA dados{};
        if (!GetFileAttributesExW(caminho.c_str(), GetFileExInfoStandard, &dados)) os::LancaErroSistema(origem);
        bool pasta = (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (conteudo && !pasta) throw os::Exception(L"Origem não é uma pasta: " + origem);
        if (conteudo) {
            Pasta(caminho, L"");
            return;
        }
        std::wstring nome = os::ExtraiNomeArquivo(caminho);
        // A drive root has no name to store it under.
        if (nome.empty()) throw os::Exception(L"Origem sem nome (a raiz de um disco?): " + origem);
        if (Excluido(pedido_.exclusoes, nome)) return;
        if (pasta) {
            Registra(nome, true);
            zip_.AdicionaPasta(ParaZip(nome), HoraDe(dados.ftLastWriteTime), dados.dwFileAttributes);
            Pasta(caminho, nome);
        } else {
            Arquivo(caminho, nome, dados.ftLastWriteTime, dados.dwFileAttributes);
        }
    }

    // The script's Setup= is one of the files packed.
    void VerificaSetup(const std::wstring& setup) const {
        if (setup.empty()) return;
        std::wstring nome = *NomeSeguro(setup);
        if (std::none_of(arquivos_.begin(), arquivos_.end(),
                         [&](const std::wstring& a) { return os::MesmoNome(a, nome); }))
            throw os::Exception(L"O programa do roteiro (Setup=" + setup + L") não é um arquivo do pacote.");
    }

private:
    // Lists the folder, sorts the entries and recurses; an empty nomeArmazenado stores the
    // children with bare names.
    void Pasta(const std::wstring& pasta, const std::wstring& nomeArmazenado) {
        WIN32_FIND_DATAW achado{};
        os::HandleBusca busca(FindFirstFileExW((pasta + L"\\*").c_str(), FindExInfoBasic, &achado,
                                               FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
        if (!busca) {
            if (GetLastError() == ERROR_FILE_NOT_FOUND) return;
            os::LancaErroSistema(pasta);
        }
        std::vector<WIN32_FIND_DATAW> itens;
        do {
            std::wstring nome = achado.cFileName;
            if (nome != L"." && nome != L"..") itens.push_back(achado);
        } while (FindNextFileW(busca.get(), &achado));
        // The loop ends when FindNextFileW fails; only ERROR_NO_MORE_FILES is a normal end.
        if (GetLastError() != ERROR_NO_MORE_FILES) os::LancaErroSistema(pasta);
        // The same order on every file system: by name, as Windows compares names.
        std::sort(itens.begin(), itens.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
            // Ordinal and case-insensitive, so "b.txt" comes before "C.txt" whatever the file
            // system returns.
            return CompareStringOrdinal(a.cFileName, -1, b.cFileName, -1, TRUE) == CSTR_LESS_THAN;
        });
        for (const auto& item : itens) {
            std::wstring caminho = pasta + L"\\" + item.cFileName;
            std::wstring nome = nomeArmazenado.empty() ? item.cFileName : nomeArmazenado + L"\\" + item.cFileName;
            if (Excluido(pedido_.exclusoes, nome)) continue;
            // A link (junction, symbolic link) may point anywhere, a loop included: refused, so the
            // package holds what the release tree really holds. Other reparse points (deduplicated
            // or cloud files) are ordinary contents.
            if ((item.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(item.dwReserved0))
                throw os::Exception(L"Ligação (junção ou link simbólico) não é empacotada: " + caminho);
            if (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // Without recursion a subfolder is skipped whole, with no entry of its own.
                if (!pedido_.recursivo) continue;
                Registra(nome, true);
                zip_.AdicionaPasta(ParaZip(nome), HoraDe(item.ftLastWriteTime), item.dwFileAttributes);
                Pasta(caminho, nome);
            } else {
                Arquivo(caminho, nome, item.ftLastWriteTime, item.dwFileAttributes);
            }
        }
    }

    // Skips the archive's own temporary and final files by full path, so packing into a source
    // folder never packs the package itself.
    void Arquivo(const std::wstring& caminho, const std::wstring& nome, const FILETIME& escrita, DWORD atributos) {
        for (const auto& proprio : proprios_)
            if (os::MesmoNome(caminho, proprio)) return;
        Registra(nome, false);
        // Opened now and owned by the writer, which reads it when its turn to be deflated comes.
        auto origem = std::make_unique<OrigemArquivo>(AbreParaLer(caminho), caminho);
        // Only read-only (0x01), hidden (0x02), system (0x04) and archive (0x20) are kept.
        zip_.AdicionaArquivo(ParaZip(nome), HoraDe(escrita), atributos & 0x27, std::move(origem));
    }

    // The names the extractor would refuse are refused here, at the maker's.
    void Registra(const std::wstring& nome, bool pasta) {
        if (!NomeSeguro(nome))
            throw os::Exception(L"Nome que o extrator recusa (dispositivo, \":\", ponto ou espaço no fim...): " + nome);
        // Adiciona returns a message for a duplicate name or a clash between a file and a folder.
        if (auto conflito = nomes_.Adiciona(nome, pasta)) throw os::Exception(L"Pacote recusado: " + *conflito);
        // Only files go here; VerificaSetup needs a file, not a folder.
        if (!pasta) arquivos_.push_back(nome);
    }

    const Pedido& pedido_;
    GravadorZip& zip_;
    std::vector<std::wstring> proprios_;
    ConjuntoDeNomes nomes_;
    std::vector<std::wstring> arquivos_;
};

// Copies the RT_RCDATA resource named EXTRATOR out of this program's own image.
std::string Extrator() {
    HRSRC recurso = FindResourceW(nullptr, L"EXTRATOR", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL carregado = recurso ? LoadResource(nullptr, recurso) : nullptr;
    const void* bytes = carregado ? LockResource(carregado) : nullptr;
    if (!bytes) os::LancaErroSistema(L"Extrator embutido");
    return std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, recurso));
}

// Puts the icon and the picture into the extractor's copy, before the zip is appended: Windows
// rewrites the whole program file to change its resources.
void PoeRecursos(const std::wstring& programa, const Pedido& pedido) {
    if (pedido.icone.empty() && pedido.imagem.empty()) return;
    Icone icone;
    if (!pedido.icone.empty()) icone = InterpretaIcone(LeArquivoInteiro(pedido.icone), kIdIcone);
    std::string imagem;
    if (!pedido.imagem.empty()) imagem = BitmapSemCabecalho(LeArquivoInteiro(pedido.imagem));
    HANDLE atualizacao = BeginUpdateResourceW(programa.c_str(), FALSE);
    if (!atualizacao) os::LancaErroSistema(programa);
    bool ok = true;
    // Once one update fails, the later ones are skipped and ok stays false.
    auto poe = [&](LPCWSTR tipo, LPCWSTR nome, std::string& bytes) {
        ok = ok && UpdateResourceW(atualizacao, tipo, nome, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), bytes.data(),
                                   static_cast<DWORD>(bytes.size()));
    };
    for (size_t i = 0; i < icone.imagens.size(); ++i)
        poe(MAKEINTRESOURCEW(3) /* RT_ICON */, MAKEINTRESOURCEW(kIdIcone + i), icone.imagens[i]);
    if (!icone.grupo.empty()) poe(MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, MAKEINTRESOURCEW(kIdIcone), icone.grupo);
    if (!imagem.empty()) poe(MAKEINTRESOURCEW(2) /* RT_BITMAP */, kImagem, imagem);
    DWORD erro = ok ? 0 : GetLastError();
    // A failed update discards every change; the first failure's error is kept, and End's error
    // counts only when all updates succeeded.
    if (!EndUpdateResourceW(atualizacao, !ok) && ok) erro = GetLastError();
    if (!ok || erro) os::LancaErroSistema(L"Ícone e imagem em " + programa, erro);
}

// The script as stored, and its Setup= program. A script the extractor would refuse is refused
// here, at the maker's.
std::string Comentario(const Pedido& pedido, std::wstring& setup) {
    // No script gives an empty comment and leaves setup empty.
    if (pedido.roteiro.empty()) return {};
    std::vector<std::wstring> linhas = os::LeLinhas(pedido.roteiro);
    setup = InterpretaRoteiro(linhas).Setup;
    std::wstring texto;
    // Lines are rejoined with CRLF, the last one included, before conversion to UTF-8.
    for (const auto& linha : linhas) texto += linha + L"\r\n";
    return os::ParaUtf8(texto);
}

}  // namespace

void Empacota(const Pedido& pedido) {
    std::wstring setup;
    std::string comentario = Comentario(pedido, setup);
    std::wstring destino = CaminhoCompleto(NomeDoArquivo(pedido));
    std::wstring pasta = os::ExtraiPasta(destino);
    std::vector<std::wstring> criadas;
    // ExtraiPasta ends with a separator, which is dropped so CriaPastas gets a plain folder name.
    CriaPastas(pasta.substr(0, pasta.size() - 1), criadas);
    std::wstring temporario;
    // Created before any work, so a failure at any later step has only this file to remove.
    os::HandleKernel novo = CriaTemporarioAoLado(destino, L".tmp", temporario);
    try {
        if (pedido.sfx) {
            std::string extrator = Extrator();
            {
                SaidaArquivo saida(novo.get(), temporario);
                saida.Grava(extrator.data(), extrator.size());
                saida.Descarrega();
                // The handle is closed before PoeRecursos changes the file's resources, and
                // reopened below.
                novo.reset();
            }
            PoeRecursos(temporario, pedido);
        }
        os::HandleKernel arquivo = std::move(novo);
        // Without an extractor the first handle is still open; with one, the file is reopened with
        // no sharing.
        if (!arquivo)
            arquivo.reset(CreateFileW(temporario.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!arquivo) os::LancaErroSistema(temporario);
        // Zero when no extractor was written.
        LARGE_INTEGER inicio{};  // the extractor's size: where the zip starts
        if (!GetFileSizeEx(arquivo.get(), &inicio)) os::LancaErroSistema(temporario);
        SaidaArquivo saida(arquivo.get(), temporario);
        // Two files deflated at once keep two cores busy; more would only add memory on the
        // machines that make the packages.
        GravadorZip zip(saida, static_cast<uint64_t>(inicio.QuadPart), std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
        // Both the temporary and the final path are skipped if a source folder holds them.
        Coleta coleta(pedido, zip, {temporario, destino});
        for (const auto& origem : pedido.origens) coleta.Origem(origem);
        // After every source, since the Setup program may come from any of them.
        coleta.VerificaSetup(setup);
        zip.Finaliza(comentario);
        saida.Descarrega();
        // Closed before the rename, which replaces any existing archive.
        arquivo.reset();
        if (!MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING)) os::LancaErroSistema(destino);
    } catch (...) {
        // Removed on any failure, so no half-made archive is left; the older archive is untouched.
        DeleteFileW(temporario.c_str());
        throw;
    }
}

}  // namespace empacotador
