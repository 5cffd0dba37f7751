#include "os/Shell.h"

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

#include "os/Caminhos.h"
#include "os/Com.h"
#include "os/ErroSistema.h"
#include "os/Processo.h"

namespace os {

static void Verifica(HRESULT resultado, const std::wstring& contexto) {
    if (FAILED(resultado)) os::LancaErroSistema(contexto, static_cast<DWORD>(resultado));
}

std::wstring PastaEspecial(int csidl) {
    wchar_t pasta[MAX_PATH];
    Verifica(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, pasta), L"SHGetFolderPath");
    return pasta;
}

void SalvaAtalho(const std::wstring& arquivoLink, const std::wstring& alvo) {
    ApartamentoCom apartamento;
    ComPtr<IShellLinkW> link;
    Verifica(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Saida()),
             L"ShellLink");
    Verifica(link->SetPath(alvo.c_str()), L"IShellLink::SetPath");
    Verifica(link->SetWorkingDirectory(ExtraiPasta(alvo).c_str()), L"IShellLink::SetWorkingDirectory");
    ComPtr<IPersistFile> arquivo;
    Verifica(link->QueryInterface(IID_IPersistFile, arquivo.Saida()), L"IPersistFile");
    Verifica(arquivo->Save(arquivoLink.c_str(), TRUE), arquivoLink);
}

bool AbreNoShell(const std::wstring& caminho, const std::wstring& pastaTrabalho, int mostra) {
    auto resultado = ShellExecuteW(nullptr, L"Open", caminho.c_str(), nullptr,
                                   pastaTrabalho.empty() ? nullptr : pastaTrabalho.c_str(), mostra);
    return reinterpret_cast<INT_PTR>(resultado) > 32;
}

bool MostraNaPasta(const std::wstring& arquivo) {
    // Quoted, the path is one argument: a real file name never holds a double quote.
    if (arquivo.find(L'"') != std::wstring::npos) return false;
    wchar_t windows[MAX_PATH];
    const UINT tamanho = GetWindowsDirectoryW(windows, MAX_PATH);
    if (tamanho == 0 || tamanho >= MAX_PATH) return false;
    const std::wstring explorador = ComBarraFinal(std::wstring(windows, tamanho)) + L"explorer.exe";
    return Processo::Inicia(L"\"" + explorador + L"\" /select,\"" + arquivo + L"\"", SW_SHOWNORMAL, L"").has_value();
}

}  // namespace os
