/*
 * Gives each test its own folder under the temporary folder, along with helpers that read, write
 * and time-stamp files there. The constructor builds a name from the process id and a counter and
 * creates it. The destructor deletes the whole tree through the shell and retries while the folder
 * is still in use. Most helpers report failure by throwing std::runtime_error. The destructor does
 * not throw; after its retries it leaves the folder behind. One helper finds the Unix path of a
 * file under Wine, and another writes the two small image files a self-extractor test needs.
 */
#include "tests/comum/PastaTeste.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"

PastaTeste::PastaTeste() {
    // One counter is shared by every PastaTeste in the process, so two objects in the same run
    // never try the same name.
    static std::atomic<int> contador{0};
    // Wine hands out process ids again soon, and a folder an earlier test could not remove (a
    // process had it as its current folder) may carry the same name: never reuse one.
    do {
        // With pid 42 the first name is "orvana_teste_42_0\", then "_42_1\" and so on. The loop
        // tries the next number only when the name already exists. Any other failure ends the
        // loop.
        caminho_ = os::PastaTemporaria() + L"orvana_teste_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                   std::to_wstring(contador++) + L"\\";
    } while (!CreateDirectoryW(caminho_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS);
}

// The trailing backslash is dropped, so "…\orvana_teste_42_0\" becomes "…\orvana_teste_42_0". One
// explicit L'\0' is added, and c_str supplies the second.
PastaTeste::~PastaTeste() {
    // SHFileOperation wants a list ending with two null characters.
    std::wstring origem = caminho_.substr(0, caminho_.size() - 1) + L'\0';
    // The delete is attempted at most 31 times with 100 ms between tries, about three seconds in
    // all, and then the destructor gives up quietly.
    SHFILEOPSTRUCTW operacao{};
    operacao.wFunc = FO_DELETE;
    operacao.pFrom = origem.c_str();
    // No confirmation or progress window, so the deletion never waits for a person.
    operacao.fFlags = FOF_NO_UI;
    // A program the test started in one of its folders leaves that folder in use for a moment after
    // it ends (under Wine its console host goes some 400 ms later): try again for a while.
    for (int tentativa = 0; SHFileOperationW(&operacao) != 0 && tentativa < 30; ++tentativa) Sleep(100);
}

// Folders that are missing above the target are created too. A folder that already exists is not
// an error, so calling this twice is fine.
void CriaPastas(const std::wstring& pasta) {
    int resultado = SHCreateDirectoryExW(nullptr, pasta.c_str(), nullptr);
    if (resultado != ERROR_SUCCESS && resultado != ERROR_ALREADY_EXISTS)
        throw std::runtime_error("falha ao criar pasta");
}

void GravaComPastas(const std::wstring& caminho, const std::string& bytes) {
    // The folder part of the path is created first, since the write does not create folders.
    CriaPastas(os::ExtraiPasta(caminho));
    GravaBytes(caminho, bytes);
}

void CopiaDoPrograma(const std::wstring& programa, const std::wstring& destino) {
    CriaPastas(os::ExtraiPasta(destino));
    // The source is the named file in the folder of the running test program.
    os::CopiaArquivoSistema(os::PastaDoPrograma() + programa, destino);
}

std::string LeBytes(const std::wstring& caminho) {
    // Binary mode: the bytes come back exactly as stored, with no CR LF translation.
    std::ifstream arquivo(caminho.c_str(), std::ios::binary);
    if (!arquivo) throw std::runtime_error("arquivo ausente");
    return {std::istreambuf_iterator<char>(arquivo), {}};
}

void GravaBytes(const std::wstring& caminho, const std::string& bytes) {
    // trunc replaces any earlier contents. A failed open or write shows up in the stream state
    // checked below.
    std::ofstream arquivo(caminho.c_str(), std::ios::binary | std::ios::trunc);
    arquivo.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!arquivo) throw std::runtime_error("falha ao gravar");
}

void DefineHoraGravacao(const std::wstring& caminho, int ano, int mes, int dia, int hora, int minuto) {
    // SYSTEMTIME field order is year, month, day of week (left 0), day, hour, minute, second,
    // millisecond. Seconds and milliseconds are always 0.
    SYSTEMTIME local{static_cast<WORD>(ano),  static_cast<WORD>(mes),    0, static_cast<WORD>(dia),
                     static_cast<WORD>(hora), static_cast<WORD>(minuto), 0, 0};
    SYSTEMTIME utc;
    // A null time zone means the zone currently in effect, so the file's UTC time follows that
    // zone's rules for that date.
    TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc);
    FILETIME hora_arquivo;
    SystemTimeToFileTime(&utc, &hora_arquivo);
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder as well as a file.
    os::HandleKernel arquivo(CreateFileW(caminho.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // Only the last-write time is set; the creation and access times are passed as null and left
    // as they are.
    if (!arquivo || !SetFileTime(arquivo.get(), nullptr, nullptr, &hora_arquivo))
        throw std::runtime_error("falha ao definir a hora");
}

std::wstring CaminhoUnix(const std::wstring& caminho) {
    using Funcao = char* (*)(const wchar_t*);
    // The Wine export is looked up at run time, so the test binary still loads on Windows and
    // fails only when this helper is called.
    auto converte = reinterpret_cast<Funcao>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!converte) throw std::runtime_error("this test needs Wine");
    char* unix = converte(caminho.c_str());
    if (!unix) throw std::runtime_error("no Unix path");
    std::wstring convertido(unix, unix + strlen(unix));
    // The returned path was allocated on the process heap, so it is freed there after it has been
    // copied.
    HeapFree(GetProcessHeap(), 0, unix);
    return convertido;
}

void CriaImagensDoAutoextraivel(const std::wstring& pasta) {
    // Appends v as four little-endian bytes: 0x11223344 becomes 44 33 22 11.
    auto poe32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    };
    std::string bmp = "BM";
    poe32(bmp, 54 + 4 * 4 * 3);
    poe32(bmp, 0);
    poe32(bmp, 54);
    poe32(bmp, 40);
    poe32(bmp, 4);
    poe32(bmp, 4);
    bmp += std::string("\1\0\x18\0", 4);
    bmp += std::string(24, '\0');
    bmp += std::string(48, '\x7f');
    GravaBytes(pasta + L"norvik.bmp", bmp);
    std::string imagem = "icone-de-teste";
    std::string ico("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
    // The size written is taken from imagem.size(), so changing the text keeps that field in step
    // with the bytes that follow.
    poe32(ico, static_cast<uint32_t>(imagem.size()));
    poe32(ico, 22);
    GravaBytes(pasta + L"Icone.ico", ico + imagem);
}
