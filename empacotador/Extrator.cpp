// Extrator.exe: the self-extracting program. The archiver copies it, puts in the icon and picture
// and appends the zip; run, it reads that zip from its own file. Exit codes: see Extracao.h.
// With Silent=1 it shows no window at all (errors too: the program that started it has the exit
// code, and the message on its standard error when it gave one); otherwise a window with the
// script's title, text and picture asks to install, and errors come in a message box.
#include <windows.h>

#include <algorithm>
#include <string>

#include "empacotador/Extracao.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"

namespace {

using namespace empacotador;

enum : int { kIdTexto = 100, kIdPasta = 101, kIdSituacao = 102, kIdImagem = 103 };
constexpr wchar_t kClasse[] = L"OrvanaExtrator";

struct Janela {
    HWND hwnd = nullptr;
    int resposta = -1;  // IDOK or IDCANCEL once the user chose
    bool trabalhando = false;
};
Janela g_janela;

LRESULT CALLBACK ProcJanela(HWND hwnd, UINT mensagem, WPARAM w, LPARAM l) {
    switch (mensagem) {
    case WM_COMMAND:
        if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) g_janela.resposta = LOWORD(w);
        return 0;
    case WM_CLOSE:
        if (!g_janela.trabalhando) g_janela.resposta = IDCANCEL;
        return 0;
    }
    return DefWindowProcW(hwnd, mensagem, w, l);
}

HWND Filho(HWND pai, const wchar_t* classe, const std::wstring& texto, DWORD estilo, int x, int y, int largura,
           int altura, int id) {
    HWND filho = CreateWindowExW(0, classe, texto.c_str(), WS_CHILD | WS_VISIBLE | estilo, x, y, largura, altura, pai,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(filho, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    return filho;
}

std::wstring Titulo(const Roteiro& roteiro) { return roteiro.Title.empty() ? L"Instalação" : roteiro.Title; }

void CriaJanela(const Roteiro& roteiro, const std::wstring& pasta) {
    HINSTANCE instancia = GetModuleHandleW(nullptr);
    WNDCLASSEXW classe{};
    classe.cbSize = sizeof(classe);
    classe.lpfnWndProc = ProcJanela;
    classe.hInstance = instancia;
    classe.hIcon = LoadIconW(instancia, MAKEINTRESOURCEW(1));  // the one -iicon gave, if any
    classe.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    classe.lpszClassName = kClasse;
    RegisterClassExW(&classe);
    HBITMAP imagem = static_cast<HBITMAP>(LoadImageW(instancia, L"IMAGEM", IMAGE_BITMAP, 0, 0, 0));
    BITMAP dados{};
    if (imagem) GetObjectW(imagem, sizeof(dados), &dados);
    int larguraImagem = imagem ? dados.bmWidth + 16 : 0;
    int alturaConteudo = std::max<int>(imagem ? dados.bmHeight : 0, 200);
    RECT area{0, 0, larguraImagem + 400, alturaConteudo + 60};
    DWORD estilo = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&area, estilo, FALSE);
    g_janela.hwnd =
        CreateWindowExW(0, kClasse, Titulo(roteiro).c_str(), estilo, CW_USEDEFAULT, CW_USEDEFAULT,
                        area.right - area.left, area.bottom - area.top, nullptr, nullptr, instancia, nullptr);
    if (!g_janela.hwnd) os::LancaErroSistema(L"Janela do instalador");
    HWND h = g_janela.hwnd;
    if (imagem) {
        HWND figura = Filho(h, L"STATIC", L"", SS_BITMAP, 8, 8, dados.bmWidth, dados.bmHeight, kIdImagem);
        SendMessageW(figura, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(imagem));
    }
    int x = larguraImagem + 8;
    Filho(h, L"STATIC", roteiro.Text, SS_LEFT, x, 8, 384, alturaConteudo - 60, kIdTexto);
    Filho(h, L"STATIC", L"Pasta de destino: " + pasta, SS_LEFT | SS_PATHELLIPSIS, x, alturaConteudo - 44, 384, 18,
          kIdPasta);
    Filho(h, L"STATIC", L"", SS_LEFT, x, alturaConteudo - 22, 384, 18, kIdSituacao);
    Filho(h, L"BUTTON", L"Instalar", BS_DEFPUSHBUTTON | WS_TABSTOP, x + 384 - 184, alturaConteudo + 20, 88, 26, IDOK);
    Filho(h, L"BUTTON", L"Cancelar", BS_PUSHBUTTON | WS_TABSTOP, x + 384 - 88, alturaConteudo + 20, 88, 26, IDCANCEL);
    ShowWindow(h, SW_SHOWNORMAL);
    // Without a window manager (Wine, Xvfb) showing does not activate: do it here.
    SetForegroundWindow(h);
    SetFocus(GetDlgItem(h, IDOK));
}

void Bombeia() {
    MSG mensagem;
    while (PeekMessageW(&mensagem, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(g_janela.hwnd, &mensagem)) {
            TranslateMessage(&mensagem);
            DispatchMessageW(&mensagem);
        }
    }
}

int EsperaEscolha() {
    MSG mensagem;
    while (g_janela.resposta < 0 && GetMessageW(&mensagem, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(g_janela.hwnd, &mensagem)) {
            TranslateMessage(&mensagem);
            DispatchMessageW(&mensagem);
        }
    }
    return g_janela.resposta;
}

class Extrator {
public:
    int Executa() {
        std::wstring programa = NomeDoPrograma();
        std::unique_ptr<Extracao> extracao;
        try {
            extracao = std::make_unique<Extracao>(programa);
        } catch (const ArquivoDanificado& e) {
            return Falha(kDanificado, Danificado(e.Mensagem()));
        } catch (const os::Exception& e) {
            return Falha(kFalhaGravacao, L"Não foi possível ler o instalador: " + e.Mensagem());
        }
        roteiro_ = extracao->Script();
        try {
            extracao->VerificaNomes();
        } catch (const ArquivoDanificado& e) {
            return Falha(kDanificado, Danificado(e.Mensagem()));
        }
        bool substituir = roteiro_.Overwrite == Sobrescrita::Substituir;
        if (!roteiro_.Silent) {
            try {
                CriaJanela(roteiro_, extracao->Pasta());
            } catch (const os::Exception& e) {
                return Falha(kFalhaGravacao, e.Mensagem());
            }
            if (EsperaEscolha() != IDOK) return kCancelado;
            if (roteiro_.Overwrite == Sobrescrita::Perguntar && extracao->ExisteAlgumArquivo())
                substituir = MessageBoxW(g_janela.hwnd, L"Já existem arquivos na pasta de destino. Substituí-los?",
                                         Titulo(roteiro_).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
            g_janela.trabalhando = true;
            EnableWindow(GetDlgItem(g_janela.hwnd, IDOK), FALSE);
            EnableWindow(GetDlgItem(g_janela.hwnd, IDCANCEL), FALSE);
        }
        try {
            extracao->Extrai(substituir, [this](size_t feitos, size_t total) { Progresso(feitos, total); });
        } catch (const ArquivoDanificado& e) {
            return Falha(kDanificado, Danificado(e.Mensagem()));
        } catch (const os::Exception& e) {
            return Falha(kFalhaGravacao,
                         L"Não foi possível extrair os arquivos: " + e.Mensagem() + L"\r\nNada foi instalado.");
        }
        try {
            extracao->IniciaSetup();
        } catch (const os::Exception& e) {
            return Falha(kFalhaGravacao, L"Os arquivos foram extraídos, mas a instalação não começou: " + e.Mensagem());
        }
        return kExtraido;
    }

private:
    static std::wstring NomeDoPrograma() {
        std::wstring nome(32768, L'\0');
        nome.resize(GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size())));
        return nome;
    }

    static std::wstring Danificado(const std::wstring& detalhe) {
        return L"Este instalador está danificado ou incompleto (" + detalhe +
               L").\r\nNada foi instalado. Obtenha uma nova cópia do instalador.";
    }

    void Progresso(size_t feitos, size_t total) {
        if (roteiro_.Silent || (feitos % 16 != 0 && feitos != total)) return;
        std::wstring texto = L"Extraindo " + std::to_wstring(feitos) + L" de " + std::to_wstring(total) + L"...";
        SetDlgItemTextW(g_janela.hwnd, kIdSituacao, texto.c_str());
        Bombeia();
    }

    int Falha(int codigo, const std::wstring& mensagem) {
        HANDLE erro = GetStdHandle(STD_ERROR_HANDLE);
        if (erro && erro != INVALID_HANDLE_VALUE) {
            std::string bytes = os::ParaUtf8(mensagem + L"\r\n");
            DWORD escritos = 0;
            WriteFile(erro, bytes.data(), static_cast<DWORD>(bytes.size()), &escritos, nullptr);
        }
        if (!roteiro_.Silent)
            MessageBoxW(g_janela.hwnd, mensagem.c_str(), Titulo(roteiro_).c_str(), MB_OK | MB_ICONERROR);
        return codigo;
    }

    Roteiro roteiro_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Run from a download folder: no DLL is ever taken from beside the program.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    try {
        return Extrator().Executa();
    } catch (...) {
        return kFalhaGravacao;
    }
}
