// Renders every page of the wizard to a bitmap file, for a person to compare the look with what
// the forms should show. Usage: RenderizaAssistente.exe OUTPUT_FOLDER
#include <windows.h>

#include <cstdio>
#include <string>

#include "ui/Aplicacao.h"
#include "ui/LacoMensagens.h"
#include "wizard/FmPrincipal.h"

namespace {

// Saves what the window shows (frame included) as a 24-bit BMP.
bool SalvaJanela(HWND janela, const std::wstring& arquivo) {
    RECT area;
    GetWindowRect(janela, &area);
    const int largura = area.right - area.left, altura = area.bottom - area.top;
    HDC tela = GetWindowDC(janela);
    HDC memoria = CreateCompatibleDC(tela);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), largura, altura, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP imagem = CreateDIBSection(tela, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ anterior = SelectObject(memoria, imagem);
    BitBlt(memoria, 0, 0, largura, altura, tela, 0, 0, SRCCOPY);
    SelectObject(memoria, anterior);
    const DWORD linha = static_cast<DWORD>((largura * 3 + 3) & ~3);
    const DWORD tamanho = linha * static_cast<DWORD>(altura);
    BITMAPFILEHEADER cabecalho{0x4D42,
                               static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + tamanho), 0, 0,
                               sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    FILE* saida = _wfopen(arquivo.c_str(), L"wb");
    bool ok = saida && fwrite(&cabecalho, sizeof(cabecalho), 1, saida) == 1 &&
              fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, saida) == 1 && fwrite(bits, tamanho, 1, saida) == 1;
    if (saida) fclose(saida);
    DeleteObject(imagem);
    DeleteDC(memoria);
    ReleaseDC(janela, tela);
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        fwprintf(stderr, L"uso: RenderizaAssistente PASTA_DE_SAIDA\n");
        return 2;
    }
    std::wstring saida = argv[1];
    if (saida.back() != L'\\') saida += L'\\';
    ui::Aplicacao::Inicializa();
    wizard::TFmPrincipal principal;
    ui::Aplicacao::SetFormPrincipal(&principal);
    principal.Show();
    // Every page, the disabled ones too, with its header and buttons. Shown for the look only: the
    // installing page would start an installation when shown.
    int numero = 1;
    for (ui::WizardPage* pagina : principal.jvWizard.Pages()) {
        pagina->OnPage = nullptr;
        principal.jvWizard.SetActivePage(pagina);
        for (int i = 0; i < 5; ++i) {
            ui::ProcessaMensagens();
            Sleep(40);
        }
        wchar_t nome[16];
        swprintf(nome, 16, L"%02d_", numero++);
        std::wstring arquivo = saida + nome + pagina->Caption() + L".bmp";
        if (!SalvaJanela(principal.Janela(), arquivo)) return 1;
    }
    return 0;
}
