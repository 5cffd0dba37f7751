/*
 * Wraps a few shell services: special folder paths, saving shortcuts, opening through ShellExecute
 * and showing a file selected in explorer. AbreComoUsuario first follows the chain from the
 * shell's window list to the desktop view's IShellDispatch2, so the shell process itself starts
 * the program. When any link of that chain is missing, it falls back to ShellExecuteW from this
 * process. COM work runs inside an ApartamentoCom scope, and Variante owns the VARIANTs passed to
 * the dispatch call.
 */
#include "os/Shell.h"

#include <windows.h>
#include <shlobj.h>
#include <exdisp.h>
#include <servprov.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>

#include "os/Caminhos.h"
#include "os/Com.h"
#include "os/ErroSistema.h"
#include "os/Processo.h"

// shellapi.h's macro for the function would rename IShellDispatch2's method of the same name.
#undef ShellExecute

namespace os {

static void Verifica(HRESULT resultado, const std::wstring& contexto) {
    // The HRESULT goes to the error as a DWORD, and the context names the failing call or file.
    if (FAILED(resultado)) os::LancaErroSistema(contexto, static_cast<DWORD>(resultado));
}

std::wstring PastaEspecial(int csidl) {
    wchar_t pasta[MAX_PATH];
    // SHGetFolderPathW writes into a buffer of MAX_PATH characters.
    Verifica(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, pasta), L"SHGetFolderPath");
    return pasta;
}

void SalvaAtalho(const std::wstring& arquivoLink, const std::wstring& alvo) {
    ApartamentoCom apartamento;
    ComPtr<IShellLinkW> link;
    Verifica(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Saida()),
             L"ShellLink");
    Verifica(link->SetPath(alvo.c_str()), L"IShellLink::SetPath");
    // The working folder is the target's own folder, taken from the target path with ExtraiPasta.
    Verifica(link->SetWorkingDirectory(ExtraiPasta(alvo).c_str()), L"IShellLink::SetWorkingDirectory");
    ComPtr<IPersistFile> arquivo;
    Verifica(link->QueryInterface(IID_IPersistFile, arquivo.Saida()), L"IPersistFile");
    // The context here is the link's path, so a failed save names the file that could not be
    // written.
    Verifica(arquivo->Save(arquivoLink.c_str(), TRUE), arquivoLink);
}

bool AbreNoShell(const std::wstring& caminho, const std::wstring& pastaTrabalho, int mostra) {
    auto resultado = ShellExecuteW(nullptr, L"Open", caminho.c_str(), nullptr,
                                   pastaTrabalho.empty() ? nullptr : pastaTrabalho.c_str(), mostra);
    // ShellExecuteW returns a value above 32 on success; anything at or below 32 is an error code.
    return reinterpret_cast<INT_PTR>(resultado) > 32;
}

namespace {

// A VARIANT that owns what it holds.
struct Variante {
    VARIANT valor;
    Variante() { VariantInit(&valor); }
    // Delegates to the default constructor so the VARIANT starts empty; the BSTR is made from the
    // text's length, and VariantClear in the destructor frees it.
    explicit Variante(const std::wstring& texto) : Variante() {
        valor.vt = VT_BSTR;
        valor.bstrVal = SysAllocStringLen(texto.data(), static_cast<UINT>(texto.size()));
    }
    explicit Variante(int numero) : Variante() {
        valor.vt = VT_I4;
        valor.lVal = numero;
    }
    ~Variante() { VariantClear(&valor); }
    Variante(const Variante&) = delete;
    Variante& operator=(const Variante&) = delete;
};

// The desktop's shell: its window among the shell's windows, the view it shows, and that view's
// automation object, whose Application is the shell process's own IShellDispatch. What it starts,
// explorer starts. False at the first step the system does not offer.
bool AbrePelaAreaDeTrabalho(const std::wstring& programa, const std::wstring& pastaTrabalho, int mostra) {
    ComPtr<IShellWindows> janelas;
    // CLSCTX_LOCAL_SERVER: the list of shell windows is served by another process.
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows, janelas.Saida())))
        return false;
    // One empty VARIANT serves as both location arguments.
    Variante nenhum;
    long janela = 0;
    ComPtr<IDispatch> areaDeTrabalho;
    // S_FALSE: no desktop window is registered.
    if (janelas->FindWindowSW(&nenhum.valor, &nenhum.valor, SWC_DESKTOP, &janela, SWFO_NEEDDISPATCH,
                              reinterpret_cast<IDispatch**>(areaDeTrabalho.Saida())) != S_OK ||
        !areaDeTrabalho)
        return false;
    ComPtr<IServiceProvider> servicos;
    if (FAILED(areaDeTrabalho->QueryInterface(IID_IServiceProvider, servicos.Saida()))) return false;
    ComPtr<IShellBrowser> navegador;
    if (FAILED(servicos->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, navegador.Saida()))) return false;
    ComPtr<IShellView> vista;
    if (FAILED(navegador->QueryActiveShellView(reinterpret_cast<IShellView**>(vista.Saida()))) || !vista) return false;
    ComPtr<IDispatch> fundo;
    if (FAILED(vista->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, fundo.Saida())) || !fundo) return false;
    ComPtr<IShellFolderViewDual> vistaDual;
    if (FAILED(fundo->QueryInterface(IID_IShellFolderViewDual, vistaDual.Saida()))) return false;
    ComPtr<IDispatch> aplicacao;
    if (FAILED(vistaDual->get_Application(reinterpret_cast<IDispatch**>(aplicacao.Saida()))) || !aplicacao)
        return false;
    ComPtr<IShellDispatch2> shell;
    if (FAILED(aplicacao->QueryInterface(IID_IShellDispatch2, shell.Saida()))) return false;

    // The file goes in as a BSTR and the rest as VARIANTs: empty arguments still travel as an
    // empty BSTR, and the show value as VT_I4.
    const Variante arquivo{programa}, argumentos{std::wstring()}, pasta{pastaTrabalho}, verbo{std::wstring(L"open")},
        janelaInicial{mostra};
    // Success means only that the shell accepted the request, not that the program started.
    return SUCCEEDED(
        shell->ShellExecute(arquivo.valor.bstrVal, argumentos.valor, pasta.valor, verbo.valor, janelaInicial.valor));
}

}  // namespace

bool AbreComoUsuario(const std::wstring& programa, const std::wstring& pastaTrabalho, int mostra) {
    {
        // The apartment ends with this block, before the fallback runs.
        ApartamentoCom apartamento;
        if (AbrePelaAreaDeTrabalho(programa, pastaTrabalho, mostra)) return true;
    }
    return AbreNoShell(programa, pastaTrabalho, mostra);
}

bool MostraNaPasta(const std::wstring& arquivo) {
    // Quoted, the path is one argument: a real file name never holds a double quote.
    if (arquivo.find(L'"') != std::wstring::npos) return false;
    wchar_t windows[MAX_PATH];
    const UINT tamanho = GetWindowsDirectoryW(windows, MAX_PATH);
    // Zero is failure, and a length of MAX_PATH or more means the path did not fit in the buffer.
    if (tamanho == 0 || tamanho >= MAX_PATH) return false;
    const std::wstring explorador = ComBarraFinal(std::wstring(windows, tamanho)) + L"explorer.exe";
    // For C:\a b\c.txt this gives a command such as "C:\Windows\explorer.exe" /select,"C:\a
    // b\c.txt"; true means only that explorer was started.
    return Processo::Inicia(L"\"" + explorador + L"\" /select,\"" + arquivo + L"\"", SW_SHOWNORMAL, L"").has_value();
}

}  // namespace os
