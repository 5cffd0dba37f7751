// Extrator.exe: the self-extracting program. The archiver copies it, puts in the icon and picture
// and appends the zip; run, it reads that zip from its own file. Exit codes: see Extracao.h.
// With Setup= (an installer) it restarts itself elevated before it extracts, so that extraction
// and the Setup program run in one elevated chain. With Silent=1 it asks nothing; an error is
// still shown in a message box unless whoever started it gave it a standard error to read (the
// update files are run so by the system's own updater); otherwise a window with the script's
// title, text and picture asks to install, and errors come in a message box.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <string>

#include "empacotador/Extracao.h"
#include "os/BuscaDlls.h"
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

// The argument the elevated copy is started with, so that it never restarts once more (where
// Windows gives it no elevated token: elevation switched off, or Wine).
constexpr wchar_t kArgumentoElevado[] = L"/elevado";

bool Elevado() {
    os::HandleKernel token;
    HANDLE bruto = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &bruto)) return false;
    token.reset(bruto);
    TOKEN_ELEVATION elevacao{};
    DWORD tamanho = 0;
    return GetTokenInformation(token.get(), TokenElevation, &elevacao, sizeof(elevacao), &tamanho) &&
           elevacao.TokenIsElevated;
}

bool IniciadoElevado() {
    int total = 0;
    LPWSTR* argumentos = CommandLineToArgvW(GetCommandLineW(), &total);
    bool elevado = argumentos && total == 2 && std::wstring(argumentos[1]) == kArgumentoElevado;
    LocalFree(argumentos);
    return elevado;
}

// Whoever started us reads our standard error (a pipe or a file): errors go there, not to a box.
bool TemSaidaDeErro() {
    HANDLE erro = GetStdHandle(STD_ERROR_HANDLE);
    return erro && erro != INVALID_HANDLE_VALUE && GetFileType(erro) != FILE_TYPE_UNKNOWN;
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
        comJanela_ = !roteiro_.Silent;
        try {
            extracao->VerificaAssinatura();
            extracao->VerificaNomes();
        } catch (const ArquivoDanificado& e) {
            return Falha(kDanificado, Danificado(e.Mensagem()));
        }
        // Checked before asking for elevation: a damaged installer never shows the prompt.
        if (extracao->PastaNova() && !Elevado() && !IniciadoElevado()) return ReiniciaElevado(programa);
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
            extracao->IniciaSetup(Lancador());
        } catch (const os::Exception& e) {
            return Falha(kFalhaGravacao, L"Os arquivos foram extraídos, mas a instalação não começou: " + e.Mensagem());
        }
        return kExtraido;
    }

private:
    // Runs this program once more through the elevation prompt, waits for it and ends with its
    // exit code. The elevated copy shows its own errors.
    int ReiniciaElevado(const std::wstring& programa) {
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        info.lpVerb = L"runas";
        info.lpFile = programa.c_str();
        info.lpParameters = kArgumentoElevado;
        info.nShow = SW_SHOWNORMAL;
        if (!ShellExecuteExW(&info)) {
            DWORD erro = GetLastError();
            if (erro == ERROR_CANCELLED) return kCancelado;  // the user said no to the prompt
            return Falha(kFalhaGravacao, L"Não foi possível iniciar a instalação como administrador: " +
                                             os::MensagemDoSistema(erro) + L"\r\nNada foi instalado.");
        }
        os::HandleKernel processo(info.hProcess);
        if (!processo) return Falha(kFalhaGravacao, L"A instalação como administrador não pôde ser acompanhada.");
        WaitForSingleObject(processo.get(), INFINITE);
        DWORD codigo = kFalhaGravacao;
        GetExitCodeProcess(processo.get(), &codigo);
        return static_cast<int>(codigo);
    }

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
        // Silent means no questions, not no errors: with nobody reading standard error, the box
        // (also when the script could not be read).
        if (comJanela_ || !TemSaidaDeErro())
            MessageBoxW(g_janela.hwnd, mensagem.c_str(), Titulo(roteiro_).c_str(), MB_OK | MB_ICONERROR);
        return codigo;
    }

    Roteiro roteiro_;
    bool comJanela_ = false;  // the script was read and asks for the window
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Run from a download folder: no DLL is ever taken from beside the program.
    os::RestringeBuscaDeDllsAoSistema();
    try {
        return Extrator().Executa();
    } catch (...) {
        return kFalhaGravacao;
    }
}
