// Empacotador.exe: the archiver the release's batch files start. Exit codes: 0 archive made,
// 1 command line refused, 2 packing failed (the message says why; no archive is left half-made).
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "empacotador/Empacota.h"
#include "os/BuscaDlls.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"

namespace {

// To the console as wide text; redirected, as UTF-8.
void Escreve(DWORD qual, const std::wstring& texto) {
    HANDLE erro = GetStdHandle(qual);
    if (erro == nullptr || erro == INVALID_HANDLE_VALUE) return;
    std::wstring linha = texto + L"\r\n";
    DWORD modo = 0, escritos = 0;
    if (GetConsoleMode(erro, &modo)) {
        WriteConsoleW(erro, linha.c_str(), static_cast<DWORD>(linha.size()), &escritos, nullptr);
    } else {
        std::string bytes = os::ParaUtf8(linha);
        WriteFile(erro, bytes.data(), static_cast<DWORD>(bytes.size()), &escritos, nullptr);
    }
}

}  // namespace

int wmain() {
    os::RestringeBuscaDeDllsAoSistema();
    empacotador::Pedido pedido;
    try {
        pedido = empacotador::InterpretaLinhaComando(empacotador::DivideLinhaComando(GetCommandLineW()));
    } catch (const os::Exception& e) {
        Escreve(STD_ERROR_HANDLE, L"Empacotador: " + e.Mensagem());
        return 1;
    }
    try {
        empacotador::Empacota(pedido);
    } catch (const os::Exception& e) {
        Escreve(STD_ERROR_HANDLE, L"Empacotador: " + e.Mensagem());
        return 2;
    } catch (const std::exception& e) {
        Escreve(STD_ERROR_HANDLE,
                L"Empacotador: falha inesperada (" + std::wstring(e.what(), e.what() + strlen(e.what())) + L").");
        return 2;
    }
    if (!pedido.silencioso) Escreve(STD_OUTPUT_HANDLE, L"Empacotador: criado " + empacotador::NomeDoArquivo(pedido));
    return 0;
}
