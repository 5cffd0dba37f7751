/*
 * Shared pieces of the benchmarks: timing with the steady clock, files and trees whose bytes come
 * from a seed, and the system's xcopy and robocopy timed as child processes. A dialog service also
 * answers every dialog at once and echoes its text to the standard error. The copy helpers take
 * folders ending with a backslash and strip that backslash before quoting them.
 */
#include "bench/Bancada.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dialogs/FmPergunta.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Utf8.h"

double Segundos(Relogio::duration duracao) { return std::chrono::duration<double>(duracao).count(); }

double Mediana(std::vector<double> valores) {
    std::sort(valores.begin(), valores.end());
    // This is the upper middle for an even count: {3,1,2,4} sorts to {1,2,3,4} and index 2 gives
    // 3.
    return valores[valores.size() / 2];
}

void Grava(const std::wstring& caminho, size_t tamanho, unsigned semente) {
    std::string bytes(tamanho, '\0');
    // Byte i is (i*131 + seed) mod 256, so files with different seeds differ in content.
    for (size_t i = 0; i < tamanho; ++i) bytes[i] = static_cast<char>((i * 131 + semente) & 0xFF);
    // CREATE_ALWAYS overwrites an existing file, and share mode 0 keeps others out while it is
    // written.
    HANDLE arquivo = CreateFileW(caminho.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) std::exit(2);
    DWORD gravados = 0;
    WriteFile(arquivo, bytes.data(), static_cast<DWORD>(bytes.size()), &gravados, nullptr);
    CloseHandle(arquivo);
}

int GeraPasta(const std::wstring& pasta, const FormaPasta& forma, unsigned semente) {
    int arquivos = 0;
    CreateDirectoryW(pasta.c_str(), nullptr);
    // arquivos grows by one per file written, so each file's seed is semente plus its running
    // count. 64u << 10 is 65,536 bytes.
    for (int a = 0; a < forma.iNoTopo; ++a, ++arquivos)
        Grava(pasta + L"Programa" + std::to_wstring(a) + L".bpl", a < forma.iGrandes ? forma.iTamanhoGrande : 64u << 10,
              semente + static_cast<unsigned>(arquivos));
    for (int s = 0; s < forma.iSubPastas; ++s) {
        const std::wstring sub = pasta + L"Modelos" + std::to_wstring(s) + L"\\";
        CreateDirectoryW(sub.c_str(), nullptr);
        for (int a = 0; a < forma.iPorSubPasta; ++a, ++arquivos)
            Grava(sub + L"Relatorio" + std::to_wstring(a) + L".rtm",
                  512u + (static_cast<size_t>(a) * 331u) % (16u << 10), semente + static_cast<unsigned>(arquivos));
    }
    return arquivos;
}

void Apaga(const std::wstring& pasta) {
    // pFrom is a list ended by two nulls. The appended L'\0' plus c_str's own null give that, and
    // dropping the trailing backslash names the folder itself.
    std::wstring origem = pasta.substr(0, pasta.size() - 1) + L'\0';
    SHFILEOPSTRUCTW operacao{};
    operacao.wFunc = FO_DELETE;
    operacao.pFrom = origem.c_str();
    // No confirmation, progress or error dialog, so an unattended run never stops for a person.
    operacao.fFlags = FOF_NO_UI;
    SHFileOperationW(&operacao);
}

double Xcopy(const std::wstring& origem, const std::wstring& destino) {
    // The trailing backslash is cut because a backslash right before a closing quote would be read
    // as an escaped quote.
    const std::wstring comando = L"\"" + os::PastaDoSistema() + L"xcopy.exe\" \"" +
                                 origem.substr(0, origem.size() - 1) + L"\" \"" +
                                 destino.substr(0, destino.size() - 1) + L"\" /E /I /D /Y /Q";
    // The time includes starting the process, measured apart by the caller.
    auto inicio = Relogio::now();
    auto processo = os::Processo::Inicia(comando, SW_HIDE, L"");
    if (!processo) std::exit(3);
    processo->Espera(INFINITE);
    return Segundos(Relogio::now() - inicio);
}

std::optional<double> Robocopy(const std::wstring& origem, const std::wstring& destino, DWORD& codigo) {
    const std::wstring comando = L"\"" + os::PastaDoSistema() + L"robocopy.exe\" \"" +
                                 origem.substr(0, origem.size() - 1) + L"\" \"" +
                                 destino.substr(0, destino.size() - 1) + L"\" /E /MT /NP /NFL /NDL /NJH /NJS";
    auto inicio = Relogio::now();
    auto processo = os::Processo::Inicia(comando, SW_HIDE, L"");
    if (!processo) {
        // When robocopy cannot be started, codigo holds the Windows error, not an exit code.
        codigo = GetLastError();
        return std::nullopt;
    }
    processo->Espera(INFINITE);
    const double segundos = Segundos(Relogio::now() - inicio);
    // Below 8 robocopy copied (1: files copied, 0: nothing to copy); 8 and above, it failed.
    codigo = processo->CodigoSaida();
    if (codigo >= 8) return std::nullopt;
    return segundos;
}

namespace {

void Escreve(const std::wstring& texto) { std::fprintf(stderr, "%s\n", os::ParaUtf8(texto).c_str()); }

}  // namespace

int DialogosDeBancada::MostraModal(ui::Form& form) {
    ++exibidos;
    // Only question forms have text to echo; any other form is just counted.
    if (auto* pergunta = dynamic_cast<dialogs::TfmPergunta*>(&form)) Escreve(pergunta->TextoParaCopiar());
    return ui::mrOk;
}

int DialogosDeBancada::CaixaMensagem(const std::wstring& texto, const std::wstring&, UINT) {
    ++exibidos;
    Escreve(texto);
    return IDOK;
}
