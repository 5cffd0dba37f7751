/*
 * Drives another process's wizard from outside, through Win32 messages, for tests. A Condutor
 * waits for a visible top-level window of a given process with a given caption. It then finds that
 * window's controls by class and caption, clicks them, types into edit fields, reads texts and
 * page titles, answers message boxes and captures the screen area to a BMP. Waits poll every 50 ms
 * until a deadline and throw os::Exception when it passes. The page waits also fail as soon as an
 * unexpected box opens or the process ends. Fotografo saves numbered captures into a folder.
 */
#include "tests/condutor/Condutor.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <fstream>

#include "os/Excecoes.h"
#include "os/Utf8.h"

namespace condutor {

namespace {

// Polling period of every wait.
constexpr DWORD kIntervaloMs = 50;
// Limit for each sent message, and also for a checkbox change or a box closing.
constexpr UINT kLimiteMensagemMs = 5000;

// The window's own caption as the window manager keeps it: never waits for the wizard's thread.
std::wstring Legenda(HWND janela) {
    wchar_t texto[4096];
    // Captions longer than 4095 characters are cut short. The max guards against a negative count.
    int tamanho = InternalGetWindowText(janela, texto, 4096);
    return std::wstring(texto, static_cast<size_t>(std::max(tamanho, 0)));
}

bool DaClasse(HWND janela, const wchar_t* classe) {
    wchar_t nome[64];
    // The class name is compared ignoring case. A zero from GetClassNameW (failure) counts as no
    // match.
    return GetClassNameW(janela, nome, 64) && lstrcmpiW(nome, classe) == 0;
}

// Plain functions: the 32-bit callback convention rules out lambdas here.
BOOL CALLBACK AcrescentaJanela(HWND janela, LPARAM lista) {
    // lista carries the address of the caller's vector through the LPARAM.
    reinterpret_cast<std::vector<HWND>*>(lista)->push_back(janela);
    return TRUE;
}

std::vector<HWND> Descendentes(HWND pai) {
    std::vector<HWND> janelas;
    // EnumChildWindows lists every descendant, not only the direct children.
    EnumChildWindows(pai, AcrescentaJanela, reinterpret_cast<LPARAM>(&janelas));
    return janelas;
}

std::vector<HWND> JanelasDoProcesso(DWORD pid) {
    std::vector<HWND> todas, doProcesso;
    // EnumWindows lists top-level windows only; they are then kept by the process that owns them.
    EnumWindows(AcrescentaJanela, reinterpret_cast<LPARAM>(&todas));
    for (HWND janela : todas) {
        DWORD dono = 0;
        GetWindowThreadProcessId(janela, &dono);
        if (dono == pid) doProcesso.push_back(janela);
    }
    return doProcesso;
}

LRESULT Envia(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
    DWORD_PTR resultado = 0;
    // SMTO_ABORTIFHUNG returns at once from a window that looks hung; otherwise the call waits up
    // to 5 s. Either way a stuck wizard turns into an exception instead of a test that hangs
    // forever.
    if (!SendMessageTimeoutW(janela, mensagem, w, l, SMTO_ABORTIFHUNG, kLimiteMensagemMs, &resultado))
        throw os::Exception(L"O assistente não respondeu a tempo (mensagem " + std::to_wstring(mensagem) + L").");
    return static_cast<LRESULT>(resultado);
}

void Espera(DWORD limiteMs, const std::function<bool()>& pronto, const std::wstring& oQue) {
    // pronto is tried before each sleep, so a condition that is already true returns without any
    // delay. The unsigned subtraction stays correct when the tick count wraps. pronto may also
    // throw to end the wait early.
    for (DWORD inicio = GetTickCount(); !pronto(); Sleep(kIntervaloMs))
        if (GetTickCount() - inicio > limiteMs) throw os::Exception(L"Tempo esgotado esperando " + oQue + L".");
}

// The screen's device context, released with the object.
class DcTela {
public:
    // Released with the null window, which matches how it was obtained.
    DcTela() : dc_(GetDC(nullptr)) {}
    ~DcTela() { ReleaseDC(nullptr, dc_); }
    DcTela(const DcTela&) = delete;
    DcTela& operator=(const DcTela&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// Memory DCs must be freed with DeleteDC, unlike the screen DC, which is released.
struct TracosDcMemoria {
    using Tipo = HDC;
    static Tipo Vazio() { return nullptr; }
    static bool Valido(Tipo h) { return h != nullptr; }
    static void Fecha(Tipo h) { DeleteDC(h); }
};

// The client area of a window, in screen coordinates.
bool AreaCliente(HWND janela, RECT& area) {
    if (!GetClientRect(janela, &area)) return false;
    // The RECT's two corners are mapped as two points, turning client coordinates into screen
    // coordinates.
    MapWindowPoints(janela, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return true;
}

}  // namespace

void Escreve(FILE* saida, const std::wstring& texto) {
    // The text is written as UTF-8 with an LF and flushed at once, so output appears even if the
    // run stops right after.
    const std::string bytes = os::ParaUtf8(texto + L"\n");
    fwrite(bytes.data(), 1, bytes.size(), saida);
    fflush(saida);
}

std::wstring TextoDe(HWND janela) {
    // One extra character makes room for the terminator: for "abc" the length is 3, the buffer 4,
    // and the result is resized to the 3 characters copied.
    auto tamanho = static_cast<size_t>(Envia(janela, WM_GETTEXTLENGTH, 0, 0));
    std::wstring texto(tamanho + 1, L'\0');
    texto.resize(static_cast<size_t>(Envia(janela, WM_GETTEXT, tamanho + 1, reinterpret_cast<LPARAM>(texto.data()))));
    return texto;
}

// Every visible top-level window of the process other than the main one counts as a box. Buttons
// are kept in enumeration order, and non-empty static texts are joined with newlines.
std::vector<Caixa> CaixasAbertas(DWORD pid, HWND principal) {
    std::vector<Caixa> caixas;
    for (HWND janela : JanelasDoProcesso(pid)) {
        if (janela == principal || !IsWindowVisible(janela)) continue;
        Caixa caixa{janela, Legenda(janela), {}, {}};
        for (HWND filho : Descendentes(janela)) {
            if (!IsWindowVisible(filho)) continue;
            std::wstring texto = Legenda(filho);
            if (DaClasse(filho, L"BUTTON")) {
                caixa.botoes.push_back(texto);
            } else if (DaClasse(filho, L"STATIC") && !texto.empty()) {
                if (!caixa.texto.empty()) caixa.texto += L'\n';
                caixa.texto += texto;
            }
        }
        caixas.push_back(std::move(caixa));
    }
    return caixas;
}

Condutor::Condutor(DWORD pid, DWORD limiteMs, const JanelaConduzida& alvo) : pid_(pid) {
    // SYNCHRONIZE lets Terminou and CodigoSaida wait on the process.
    processo_.reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid_));
    const std::wstring titulo = alvo.titulo;
    if (!processo_)
        throw os::Exception(L"O processo da janela \"" + titulo + L"\" (" + std::to_wstring(pid_) + L") não existe.");
    Espera(
        limiteMs,
        [&] {
            // Ending is checked before searching, so a program that crashes fails at once instead
            // of using up the whole limit. When several windows match, the last one enumerated
            // wins.
            if (Terminou()) throw os::Exception(L"O programa terminou sem abrir a janela \"" + titulo + L"\".");
            for (HWND janela : JanelasDoProcesso(pid_))
                if (IsWindowVisible(janela) && Legenda(janela) == titulo) janela_ = janela;
            // The wizard's page is usable once its button bar exists.
            return janela_ && (!alvo.botaoPronto || Controle(L"BUTTON", alvo.botaoPronto));
        },
        L"a janela \"" + titulo + L"\"");
}

// A zero timeout makes this a poll that never blocks.
bool Condutor::Terminou() const { return WaitForSingleObject(processo_.get(), 0) == WAIT_OBJECT_0; }

// nullopt when the process has not ended within the limit or its exit code cannot be read.
std::optional<DWORD> Condutor::CodigoSaida(DWORD limiteMs) const {
    DWORD codigo = 0;
    if (WaitForSingleObject(processo_.get(), limiteMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(processo_.get(), &codigo))
        return std::nullopt;
    return codigo;
}

// Searches visible top-level windows of any process and returns the owner of the last one whose
// caption matches.
DWORD ProcessoDaJanela(const std::wstring& titulo, DWORD limiteMs) {
    DWORD pid = 0;
    Espera(
        limiteMs,
        [&] {
            std::vector<HWND> janelas;
            EnumWindows(AcrescentaJanela, reinterpret_cast<LPARAM>(&janelas));
            for (HWND janela : janelas)
                if (IsWindowVisible(janela) && Legenda(janela) == titulo) GetWindowThreadProcessId(janela, &pid);
            return pid != 0;
        },
        L"a janela \"" + titulo + L"\"");
    return pid;
}

// Returns the first visible descendant of that class with exactly that caption.
HWND Condutor::Controle(const wchar_t* classe, const std::wstring& legenda) const {
    for (HWND janela : Descendentes(janela_))
        if (DaClasse(janela, classe) && IsWindowVisible(janela) && Legenda(janela) == legenda) return janela;
    return nullptr;
}

std::wstring Condutor::TituloPagina() const {
    // The header's title is the topmost label of the wizard control, the parent of the button bar.
    HWND proximo = nullptr;
    for (HWND janela : Descendentes(janela_))
        if (DaClasse(janela, L"BUTTON") && Legenda(janela) == kProximo) proximo = janela;
    if (!proximo) return {};
    HWND wizard = GetParent(proximo);
    HWND titulo = nullptr;
    LONG topo = LONG_MAX;
    // Only the wizard's direct children are scanned. The visible label with the smallest top wins,
    // and on a tie the first one found is kept.
    for (HWND janela = GetWindow(wizard, GW_CHILD); janela; janela = GetWindow(janela, GW_HWNDNEXT)) {
        RECT area;
        if (!DaClasse(janela, L"STATIC") || !IsWindowVisible(janela) || !GetWindowRect(janela, &area)) continue;
        if (area.top < topo) {
            topo = area.top;
            titulo = janela;
        }
    }
    return titulo ? Legenda(titulo) : std::wstring();
}

void Condutor::VerificaEstado(const std::wstring& esperando) const {
    // Boxes are checked before ending, so the box's text shows up in the error.
    auto caixas = CaixasAbertas(pid_, janela_);
    if (!caixas.empty())
        throw os::Exception(L"Caixa inesperada enquanto se esperava " + esperando + L": \"" + caixas[0].titulo +
                            L"\" " + caixas[0].texto);
    if (Terminou()) throw os::Exception(L"O assistente terminou enquanto se esperava " + esperando + L".");
}

void Condutor::EsperaSemCaixas(const std::wstring& oQue, DWORD limiteMs, const std::function<bool()>& pronto) const {
    Espera(
        limiteMs,
        [&] {
            // pronto comes first, so a state reached just before a box opens still counts as
            // success.
            if (pronto()) return true;
            VerificaEstado(oQue);
            return false;
        },
        oQue);
}

void Condutor::EsperaPagina(const std::wstring& titulo, DWORD limiteMs) const {
    EsperaSemCaixas(L"a página \"" + titulo + L"\"", limiteMs, [&] { return TituloPagina() == titulo; });
}

std::wstring Condutor::EsperaOutraPagina(const std::wstring& anterior, DWORD limiteMs) const {
    std::wstring titulo;
    EsperaSemCaixas(L"a página depois de \"" + anterior + L"\"", limiteMs, [&] {
        titulo = TituloPagina();
        // Empty titles are passed over, which covers the moment between two pages.
        return !titulo.empty() && titulo != anterior;
    });
    return titulo;
}

bool Condutor::Existe(const std::wstring& legenda) const { return Controle(L"BUTTON", legenda) != nullptr; }

// Returns the first visible button whose caption starts with inicio, matched with case; an empty
// inicio matches any button. Returns empty when none does.
std::wstring Condutor::LegendaQueComeca(const std::wstring& inicio) const {
    for (HWND janela : Descendentes(janela_)) {
        if (!DaClasse(janela, L"BUTTON") || !IsWindowVisible(janela)) continue;
        std::wstring legenda = Legenda(janela);
        if (legenda.starts_with(inicio)) return legenda;
    }
    return {};
}

bool Condutor::Habilitado(const std::wstring& legenda) const {
    HWND botao = Controle(L"BUTTON", legenda);
    // A missing button also counts as not enabled.
    return botao && IsWindowEnabled(botao);
}

bool Condutor::Marcado(const std::wstring& legenda) const {
    HWND botao = Controle(L"BUTTON", legenda);
    if (!botao) throw os::Exception(L"Não há na página uma caixa \"" + legenda + L"\".");
    // BST_INDETERMINATE counts as not checked.
    return Envia(botao, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Condutor::Clica(const std::wstring& legenda) const {
    // Throws before sending anything when the button is missing or disabled. The click's effect is
    // not awaited.
    HWND botao = Controle(L"BUTTON", legenda);
    if (!botao) throw os::Exception(L"Não há na página um botão \"" + legenda + L"\".");
    if (!IsWindowEnabled(botao)) throw os::Exception(L"O botão \"" + legenda + L"\" está desabilitado.");
    // A sent, not awaited, click: it keeps its order with the typing that follows, and the driver
    // does not hang when the click opens a box or starts the installation.
    SendNotifyMessageW(botao, BM_CLICK, 0, 0);
}

void Condutor::Marca(const std::wstring& legenda, bool marcado) const {
    // Does nothing when the box is already in the wanted state. Because Clica does not wait, the
    // state is then polled until it changes.
    if (Marcado(legenda) == marcado) return;
    Clica(legenda);
    EsperaSemCaixas(L"a caixa \"" + legenda + L"\" mudar", kLimiteMensagemMs,
                    [&] { return Marcado(legenda) == marcado; });
}

HWND Condutor::EditAbaixoDe(const std::wstring& rotulo) const {
    // A candidate field's top must be at or below the label's top, and the field must overlap the
    // label horizontally. The nearest such field wins. Example: label top 100, left 10 to 200; an
    // edit at top 120 spanning 10 to 300 qualifies, while one at top 90 or one starting at left
    // 250 does not.
    HWND legenda = Controle(L"STATIC", rotulo);
    if (!legenda) throw os::Exception(L"Não há na página o texto \"" + rotulo + L"\".");
    RECT area;
    GetWindowRect(legenda, &area);
    HWND melhor = nullptr;
    LONG topo = LONG_MAX;
    for (HWND janela : Descendentes(janela_)) {
        RECT campo;
        if (!DaClasse(janela, L"EDIT") || !IsWindowVisible(janela) || !GetWindowRect(janela, &campo)) continue;
        bool abaixo = campo.top >= area.top && campo.left < area.right && campo.right > area.left;
        if (abaixo && campo.top < topo) {
            topo = campo.top;
            melhor = janela;
        }
    }
    if (!melhor) throw os::Exception(L"Não há campo sob o texto \"" + rotulo + L"\".");
    return melhor;
}

void Condutor::Digita(const std::wstring& rotulo, const std::wstring& texto) const {
    HWND campo = EditAbaixoDe(rotulo);
    Envia(campo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(texto.c_str()));
    // Reading the text back catches a field that refused or cut the text, for example one with a
    // length limit.
    if (TextoDe(campo) != texto) throw os::Exception(L"O campo sob \"" + rotulo + L"\" não aceitou o texto.");
}

std::wstring Condutor::TextoDoCampo(const std::wstring& rotulo) const { return TextoDe(EditAbaixoDe(rotulo)); }

std::vector<std::wstring> Condutor::Textos() const {
    std::vector<std::pair<LONG, std::wstring>> rotulos;
    for (HWND janela : Descendentes(janela_)) {
        RECT area;
        if (DaClasse(janela, L"STATIC") && IsWindowVisible(janela) && GetWindowRect(janela, &area))
            rotulos.emplace_back(area.top, Legenda(janela));
    }
    // Labels are ordered top to bottom. The sort is stable, so labels on the same row keep their
    // enumeration order.
    std::stable_sort(rotulos.begin(), rotulos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::wstring> textos;
    for (auto& [topo, texto] : rotulos) textos.push_back(std::move(texto));
    return textos;
}

std::wstring Condutor::TextoDoMemo() const {
    // Returns the first visible edit with ES_MULTILINE.
    for (HWND janela : Descendentes(janela_))
        if (DaClasse(janela, L"EDIT") && IsWindowVisible(janela) &&
            (GetWindowLongPtrW(janela, GWL_STYLE) & ES_MULTILINE))
            return TextoDe(janela);
    throw os::Exception(L"Não há texto de várias linhas na página.");
}

Caixa Condutor::EsperaCaixa(DWORD limiteMs) const {
    std::vector<Caixa> caixas;
    Espera(
        limiteMs,
        [&] {
            // Only the first box has to show its buttons. If more than one box is open when the
            // wait ends, this throws.
            caixas = CaixasAbertas(pid_, janela_);
            // A box is ready once it shows its buttons.
            if (!caixas.empty() && !caixas[0].botoes.empty()) return true;
            if (Terminou()) throw os::Exception(L"O assistente terminou enquanto se esperava uma caixa de mensagem.");
            return false;
        },
        L"uma caixa de mensagem");
    if (caixas.size() > 1)
        throw os::Exception(L"Mais de uma caixa aberta: \"" + caixas[1].titulo + L"\" " + caixas[1].texto);
    return caixas[0];
}

void Condutor::Responde(const Caixa& caixa, const std::wstring& botao) const {
    HWND alvo = nullptr;
    // If several buttons match, the last one found is clicked. Then the wait lasts until the box
    // is destroyed or hidden.
    for (HWND janela : Descendentes(caixa.janela))
        if (DaClasse(janela, L"BUTTON") && IsWindowVisible(janela) && Legenda(janela) == botao) alvo = janela;
    if (!alvo) throw os::Exception(L"A caixa \"" + caixa.titulo + L"\" não tem o botão \"" + botao + L"\".");
    SendNotifyMessageW(alvo, BM_CLICK, 0, 0);
    Espera(
        kLimiteMensagemMs, [&] { return !IsWindow(caixa.janela) || !IsWindowVisible(caixa.janela); },
        L"a caixa \"" + caixa.titulo + L"\" fechar");
}

void Condutor::Captura(const std::wstring& arquivoBmp) const {
    // Client areas only: under Xvfb there is no window manager to draw the frames.
    RECT area;
    // The wizard's client area is joined with those of any open boxes, so a box over the page is
    // captured too.
    if (!AreaCliente(janela_, area)) throw os::Exception(L"A janela do assistente sumiu antes da captura.");
    for (const Caixa& caixa : CaixasAbertas(pid_, janela_)) {
        RECT areaCaixa;
        if (AreaCliente(caixa.janela, areaCaixa)) UnionRect(&area, &area, &areaCaixa);
    }
    const int largura = area.right - area.left, altura = area.bottom - area.top;
    DcTela tela;
    os::Handle<TracosDcMemoria> memoria(CreateCompatibleDC(tela.get()));
    BITMAPINFO info{};
    // A positive height gives a bottom-up DIB whose rows are already in BMP file order, so they
    // are written out unchanged.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), largura, altura, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    os::HandleGdi imagem(CreateDIBSection(tela.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memoria || !imagem) throw os::Exception(L"Sem memória para capturar a tela.");
    HGDIOBJ anterior = SelectObject(memoria.get(), imagem.get());
    BitBlt(memoria.get(), 0, 0, largura, altura, tela.get(), area.left, area.top, SRCCOPY);
    // The GDI queue is flushed so the copied pixels are in bits before they are read.
    GdiFlush();
    SelectObject(memoria.get(), anterior);

    // Each row is padded to 4 bytes: width 101 gives 303 bytes, rounded up to 304.
    const auto linha = static_cast<DWORD>((largura * 3 + 3) & ~3);
    const DWORD tamanho = linha * static_cast<DWORD>(altura);
    const DWORD cabecalhos = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    BITMAPFILEHEADER cabecalho{0x4D42, cabecalhos + tamanho, 0, 0, cabecalhos};
    std::ofstream saida(arquivoBmp.c_str(), std::ios::binary | std::ios::trunc);
    saida.write(reinterpret_cast<const char*>(&cabecalho), sizeof(cabecalho));
    saida.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    saida.write(static_cast<const char*>(bits), tamanho);
    if (!saida) throw os::Exception(L"Não foi possível gravar " + arquivoBmp + L".");
}

void Fotografo::Tira(std::wstring nome) {
    // Without a folder, no picture is taken.
    if (pasta_.empty()) return;
    for (wchar_t& c : nome)
        if (wcschr(L"\\/:*?\"<>|", c)) c = L'_';
    // Time for the page's controls to paint after the header changed.
    Sleep(300);
    wchar_t numero[8];
    // The counter is raised before use, so the first file starts "01_" and the third "03_".
    swprintf(numero, 8, L"%02d_", ++contador_);
    condutor_.Captura(pasta_ + numero + nome + L".bmp");
}

}  // namespace condutor
