// Stands in for the programs an installation package carries and the installer starts: the ERP's
// Versao_Sistema\Sistema.exe, each fiscal module's <Pasta>\setup_<Pasta>_dependencies.exe and the
// database server's Firebird_exe\Firebird.exe. Copy it into a package under those names. Each run
// records its path, working folder and command line as RegistroSubstituto.h describes, and ends
// with exit code 0.
//
// A failing setup program: the environment variable ORVANA_INSTALAVEL_FALHA, "NAME:CODE" or
// "NAME:trava", makes the copy whose file name is NAME (any case) end with CODE, or hang for ten
// minutes as a setup waiting for a click does, after starting a second copy of itself that hangs too
// (what a setup program starts must end with it). "NAME:mata" ends the program that started it at
// once, as a power cut or a killed installer would, then itself.
#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "os/Handle.h"
#include "tests/substitutos/RegistroSubstituto.h"

namespace {

constexpr wchar_t kNeto[] = L" --neto";
constexpr DWORD kTrava = 600000;

std::wstring Variavel(const wchar_t* nome) {
    wchar_t valor[512];
    const DWORD tamanho = GetEnvironmentVariableW(nome, valor, 512);
    return tamanho && tamanho < 512 ? std::wstring(valor, tamanho) : std::wstring();
}

// The second copy a hanging one starts, with its own console, as setup programs start their parts.
void IniciaNeto(const std::wstring& caminho) {
    std::wstring linha = L"\"" + caminho + L"\"" + kNeto;
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    PROCESS_INFORMATION processo{};
    if (CreateProcessW(nullptr, linha.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &inicio,
                       &processo)) {
        CloseHandle(processo.hThread);
        CloseHandle(processo.hProcess);
    }
}

// The process that started this one, ended without a chance to write anything more.
void EncerraQuemIniciou() {
    DWORD pai = 0;
    {
        os::HandleKernel foto(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        PROCESSENTRY32W entrada{};
        entrada.dwSize = sizeof(entrada);
        for (BOOL ha = Process32FirstW(foto.get(), &entrada); ha; ha = Process32NextW(foto.get(), &entrada))
            if (entrada.th32ProcessID == GetCurrentProcessId()) pai = entrada.th32ParentProcessID;
    }
    if (os::HandleKernel processo{OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pai)}) {
        TerminateProcess(processo.get(), 99);
        WaitForSingleObject(processo.get(), 10000);
    }
}

}  // namespace

int main() {
    const std::wstring linha = GetCommandLineW();
    if (linha.size() >= wcslen(kNeto) && linha.compare(linha.size() - wcslen(kNeto), std::wstring::npos, kNeto) == 0) {
        Sleep(kTrava);
        return 0;
    }
    RegistraPedido(nullptr, linha);

    wchar_t caminho[MAX_PATH];
    const DWORD tamanho = GetModuleFileNameW(nullptr, caminho, MAX_PATH);
    const std::wstring proprio(caminho, tamanho);
    const std::wstring falha = Variavel(L"ORVANA_INSTALAVEL_FALHA");
    const size_t separador = falha.rfind(L':');
    if (separador == std::wstring::npos) return 0;
    const std::wstring nome = falha.substr(0, separador), acao = falha.substr(separador + 1);
    const std::wstring meuNome = proprio.substr(proprio.find_last_of(L'\\') + 1);
    if (CompareStringOrdinal(nome.c_str(), -1, meuNome.c_str(), -1, TRUE) != CSTR_EQUAL) return 0;
    if (acao == L"trava") {
        IniciaNeto(proprio);
        Sleep(kTrava);
        return 0;
    }
    if (acao == L"mata") {
        EncerraQuemIniciou();
        return 0;
    }
    return _wtoi(acao.c_str());
}
