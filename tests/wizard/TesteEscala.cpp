// The wizard's pages and the dialogs at 144 DPI (150 %, what most laptops use): the same look as at
// 96 DPI, grown. Every text is measured as Windows draws it, with the control's own font, against
// the room the control has; whatever does not fit at 144 must not fit at 96 either (on this
// machine's fonts some texts are already wider than their controls at 96). The 144-DPI run is a
// child process that Wine starts at that resolution.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/Confirmacao.h"
#include "dialogs/Mensagens.h"
#include "release/janelas/FmInstalador.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "release/janelas/FmOpcoes.h"
#include "release/janelas/FmStatus.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/VariavelAmbiente.h"
#include "ui/Aplicacao.h"
#include "ui/GroupBox.h"
#include "ui/LacoMensagens.h"
#include "ui/RadioGroup.h"
#include "wizard/FmPrincipal.h"

namespace {

// Set for the child run: the file where it writes its resolution and what it found.
const char* const kArquivoFilho = "ORVANA_PROBLEMAS_DE_LAYOUT";

int DpiDaTela() {
    HDC tela = GetDC(nullptr);
    int dpi = GetDeviceCaps(tela, LOGPIXELSY);
    ReleaseDC(nullptr, tela);
    return dpi;
}

std::wstring TextoDaJanela(HWND janela) {
    int tamanho = GetWindowTextLengthW(janela);
    std::wstring texto(static_cast<size_t>(tamanho) + 1, L'\0');
    texto.resize(static_cast<size_t>(GetWindowTextW(janela, texto.data(), tamanho + 1)));
    return texto;
}

// A button shows "&&" as "&" and hides the "&" of its access key.
std::wstring SemPrefixo(const std::wstring& texto) {
    std::wstring visto;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == L'&' && i + 1 < texto.size()) ++i;
        visto += texto[i];
    }
    return visto;
}

// Looks at every shown control with text under a window of ours and notes each one whose text,
// measured in the screen's pixels with the font the control draws with, needs more room than the
// control has, or that reaches past its parent's area. Each problem has a key that names the place
// and the text, the same at every resolution, and a detail with the measures.
class Conferencia {
public:
    explicit Conferencia(std::string onde) : onde_(std::move(onde)) {}

    void Confere(const ui::Container& container) {
        for (const ui::Controle* filho : container.Filhos()) {
            if (!filho->Janela() || !IsWindowVisible(filho->Janela())) continue;
            ConfereControle(*filho);
            if (auto* interno = dynamic_cast<const ui::Container*>(filho)) Confere(*interno);
        }
    }
    void Anota(const std::string& chave, const std::string& detalhe) { problemas[onde_ + ": " + chave] = detalhe; }

    int conferidos = 0;
    std::map<std::string, std::string> problemas;

private:
    void ConfereControle(const ui::Controle& controle) {
        HWND janela = controle.Janela();
        wchar_t classe[32] = L"";
        GetClassNameW(janela, classe, 32);
        const bool grupo =
            dynamic_cast<const ui::GroupBox*>(&controle) || dynamic_cast<const ui::RadioGroup*>(&controle);
        const bool botao = lstrcmpiW(classe, L"BUTTON") == 0, rotulo = lstrcmpiW(classe, L"STATIC") == 0;
        if (!grupo && !botao && !rotulo) return;
        std::wstring texto = grupo ? controle.Caption() : TextoDaJanela(janela);
        if (botao) texto = SemPrefixo(texto);
        if (texto.empty()) return;
        ++conferidos;

        // Our group frames paint their caption with the control's font; the system's controls use
        // the font they were given.
        os::HandleGdi fontePropria;
        auto fonte = reinterpret_cast<HGDIOBJ>(SendMessageW(janela, WM_GETFONT, 0, 0));
        if (grupo) {
            fontePropria = controle.Font().Cria();
            fonte = fontePropria.get();
        }
        HDC dc = GetDC(janela);
        HGDIOBJ anterior = SelectObject(dc, fonte ? fonte : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW medidas;
        GetTextMetricsW(dc, &medidas);
        RECT cliente;
        GetClientRect(janela, &cliente);
        int largura = cliente.right, altura = cliente.bottom;
        const LONG estilo = GetWindowLongW(janela, GWL_STYLE);
        RECT necessario{0, 0, 0, 0};
        if (rotulo) {
            // Static text wraps at the control's width unless told not to; the owner-drawn shadow
            // label wraps too.
            const LONG tipo = estilo & SS_TYPEMASK;
            const bool quebra = tipo == SS_LEFT || tipo == SS_CENTER || tipo == SS_RIGHT || tipo == SS_OWNERDRAW;
            necessario.right = quebra ? largura : 0;
            DrawTextW(dc, texto.c_str(), static_cast<int>(texto.size()), &necessario,
                      DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (quebra ? DT_WORDBREAK : 0));
        } else {
            SIZE tamanho{};
            GetTextExtentPoint32W(dc, texto.c_str(), static_cast<int>(texto.size()), &tamanho);
            necessario = {0, 0, tamanho.cx, medidas.tmHeight};
            const LONG tipo = estilo & BS_TYPEMASK;
            if (grupo) {
                largura -= 2 * MulDiv(8, DpiDaTela(), 96);  // the caption sits inside the frame's corners
            } else if (tipo == BS_CHECKBOX || tipo == BS_AUTOCHECKBOX || tipo == BS_RADIOBUTTON ||
                       tipo == BS_AUTORADIOBUTTON || tipo == BS_3STATE || tipo == BS_AUTO3STATE) {
                largura -= GetSystemMetrics(SM_CXMENUCHECK) + medidas.tmAveCharWidth / 2;  // the box and its gap
            } else {
                largura -= 2 * GetSystemMetrics(SM_CXEDGE);  // the button's raised border
            }
        }
        SelectObject(dc, anterior);
        ReleaseDC(janela, dc);

        // One line per problem: the text's line breaks shown as " | ".
        std::wstring umaLinha;
        for (wchar_t c : texto) {
            if (c == L'\n') umaLinha += L" | ";
            if (c != L'\r' && c != L'\n') umaLinha += c;
        }
        const std::string nome = os::ParaUtf8(std::wstring(classe)) + " \"" + os::ParaUtf8(umaLinha) + "\"";
        if (necessario.right > largura || necessario.bottom > altura)
            Anota(nome + " não cabe", "precisa de " + std::to_string(necessario.right) + "x" +
                                          std::to_string(necessario.bottom) + " px e tem " + std::to_string(largura) +
                                          "x" + std::to_string(altura));
        // Nor may the control itself be cut by the window that holds it.
        HWND pai = GetParent(janela);
        RECT area, areaPai;
        GetWindowRect(janela, &area);
        GetClientRect(pai, &areaPai);
        MapWindowPoints(pai, nullptr, reinterpret_cast<POINT*>(&areaPai), 2);
        if (area.right > areaPai.right || area.bottom > areaPai.bottom)
            Anota(nome + " passa da borda de quem o contém",
                  "em " + std::to_string(std::max(area.right - areaPai.right, area.bottom - areaPai.bottom)) + " px");
    }

    std::string onde_;
};

void Exibe(ui::Form& form) {
    form.OnShow = nullptr;  // the layout alone: no handler reads packages here
    form.Show();
    ui::ProcessaMensagens();
}

struct Resultado {
    int conferidos = 0;
    std::map<std::string, std::string> problemas;
    void Junta(const Conferencia& conferencia) {
        conferidos += conferencia.conferidos;
        problemas.insert(conferencia.problemas.begin(), conferencia.problemas.end());
    }
    // Looks at what a window of ours shows now, under the name "onde".
    void Confere(const std::string& onde, const ui::Container& janela) {
        Conferencia conferencia(onde);
        conferencia.Confere(janela);
        Junta(conferencia);
    }
};

void ConfereAssistente(Resultado& resultado) {
    wizard::TFmPrincipal assistente;
    Exibe(assistente);
    // The window grows with the screen: its 681 x 382 layout units in the screen's pixels.
    RECT cliente;
    GetClientRect(assistente.Janela(), &cliente);
    Conferencia tamanho("assistente");
    if (cliente.right != MulDiv(681, DpiDaTela(), 96) || cliente.bottom != MulDiv(382, DpiDaTela(), 96))
        tamanho.Anota("a janela não tem 681 x 382 unidades em pixels",
                      std::to_string(cliente.right) + "x" + std::to_string(cliente.bottom) + " px");
    resultado.Junta(tamanho);
    for (ui::WizardPage* pagina : assistente.jvWizard.Pages()) {
        // Every control a page may show, shown at once: the look, not the page's logic.
        pagina->OnEnterPage = nullptr;
        pagina->OnPage = nullptr;
        for (ui::Controle* controle : pagina->Filhos()) controle->SetVisible(true);
        assistente.jvWizard.SetActivePage(pagina);
        ui::ProcessaMensagens();
        resultado.Confere("página " + os::ParaUtf8(pagina->Caption()), assistente);
    }
    assistente.Hide();
}

void ConfereDialogosDaPublicacao(Resultado& resultado) {
    release::janelas::TFmOpcoes opcoes;
    Exibe(opcoes);
    resultado.Confere("Opções", opcoes);
    opcoes.Hide();

    release::janelas::TFmStatus status;
    Exibe(status);
    status.Passo1(L"Testando Abertura das BPL's Especificas...", -1);
    status.Passo2(L"Enviando Arquivos para o FTP...", -1);
    resultado.Confere("Status", status);
    status.Hide();

    release::janelas::TfmInstalador motor;
    Exibe(motor);
    for (ui::TabSheet* aba : motor.PageControl1.Abas()) {
        motor.PageControl1.SetActivePage(aba);
        ui::ProcessaMensagens();
        resultado.Confere("aba " + os::ParaUtf8(aba->Caption()), motor);
    }
    motor.Hide();
}

// A modal dialog seen while a person would look at it.
void ConfereModal(DialogosRoteirizados& dialogos, Resultado& resultado, const std::string& onde,
                  const wchar_t* resposta) {
    dialogos.respostasModais.push_back([=, &resultado](ui::Form& form) {
        form.Show();
        ui::ProcessaMensagens();
        resultado.Confere(onde, form);
        return ClicaBotao(form, resposta);
    });
}

void ConfereMensagensEPerguntas(Resultado& resultado) {
    DialogosRoteirizados dialogos;
    ConfereModal(dialogos, resultado, "mensagem", L"OK");
    dialogs::MostraInformacao(
        L"Não foi possível copiar o arquivo C:\\Norvik\\Sistema.exe para a pasta de backup. "
        L"Verifique se o sistema está aberto em outra estação e tente de novo.\r\n"
        L"O instalador vai continuar com os outros arquivos.");
    ConfereModal(dialogos, resultado, "erro", L"OK");
    EXPECT_THROW(dialogs::MostraErro(L"Diretório de instalação inválido."), os::EAbort);
    ConfereModal(dialogos, resultado, "confirmação", L"Sim");
    dialogs::Pergunta(L"Você realmente deseja cancelar a instalação do Orvana 3?", {L"Sim", L"Não"});
    ConfereModal(dialogos, resultado, "programas em uso", L"Cancelar");
    dialogs::Pergunta(L"Feche os programas abaixo antes de continuar:\r\nC:\\Norvik\\Sistema.exe",
             {L"Tentar novamente", L"Cancelar"});
    EXPECT_TRUE(dialogos.respostasModais.empty());
}

Resultado ConfereTodasAsJanelas() {
    ui::Aplicacao::Inicializa();
    Resultado resultado;
    ConfereAssistente(resultado);
    ConfereDialogosDaPublicacao(resultado);
    ConfereMensagensEPerguntas(resultado);
    return resultado;
}

// At the screen's resolution: every form shows its texts (the child run of the test below writes
// what it found to the file it is given).
TEST(Escala, ConfereTodasAsJanelas) {
    const Resultado resultado = ConfereTodasAsJanelas();
    // The wizard's header and buttons on each of its 14 pages, the option boxes, the dialogs' texts.
    EXPECT_GE(resultado.conferidos, 80);
    if (const char* arquivo = std::getenv(kArquivoFilho)) {
        std::string texto = std::to_string(DpiDaTela()) + "\n";
        for (const auto& [chave, detalhe] : resultado.problemas) texto += chave + "\t" + detalhe + "\n";
        GravaBytes(os::DeUtf8(arquivo).value(), texto);
    } else {
        for (const auto& [chave, detalhe] : resultado.problemas)
            std::cout << "a " << DpiDaTela() << " DPI: " << chave << " (" << detalhe << ")\n";
    }
}

// HKCU\Control Panel\Desktop\LogPixels: the resolution Wine gives the programs started after it is
// written. Set while the object lives, then put back as it was, so that no other test runs at it.
class ResolucaoDosProximosProgramas {
public:
    explicit ResolucaoDosProximosProgramas(DWORD dpi) {
        HKEY chave = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &chave, nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("HKCU\\Control Panel\\Desktop");
        chave_.reset(chave);
        DWORD valor = 0, tamanho = sizeof(valor), tipo = 0;
        if (RegQueryValueExW(chave, kValor, nullptr, &tipo, reinterpret_cast<BYTE*>(&valor), &tamanho) ==
                ERROR_SUCCESS &&
            tipo == REG_DWORD) {
            anterior_ = valor;
            havia_ = true;
        }
        Grava(dpi);
    }
    ~ResolucaoDosProximosProgramas() {
        if (havia_)
            Grava(anterior_);
        else
            RegDeleteValueW(chave_.get(), kValor);
    }
    ResolucaoDosProximosProgramas(const ResolucaoDosProximosProgramas&) = delete;
    ResolucaoDosProximosProgramas& operator=(const ResolucaoDosProximosProgramas&) = delete;

private:
    static constexpr const wchar_t* kValor = L"LogPixels";
    void Grava(DWORD dpi) const {
        RegSetValueExW(chave_.get(), kValor, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
    }
    os::HandleChave chave_;
    DWORD anterior_ = 0;
    bool havia_ = false;
};

TEST(Escala, A144DpiNadaCortaOQueCabeA96) {
    ui::Aplicacao::Inicializa();
    if (DpiDaTela() != 96) GTEST_SKIP() << "esta execução já não é a 96 DPI";
    const Resultado a96 = ConfereTodasAsJanelas();

    PastaTeste pasta;
    const std::wstring arquivo = pasta / L"problemas.txt";
    wchar_t programa[MAX_PATH];
    GetModuleFileNameW(nullptr, programa, MAX_PATH);
    VariavelAmbiente destino(kArquivoFilho, os::ParaUtf8(arquivo));
    std::optional<os::Processo> filho;
    {
        ResolucaoDosProximosProgramas resolucao(144);
        filho = os::Processo::Inicia(L"\"" + std::wstring(programa) + L"\" --gtest_filter=Escala.ConfereTodasAsJanelas",
                                     SW_SHOWNORMAL, L"");
        ASSERT_TRUE(filho);
        if (!filho->Espera(100000)) {
            filho->Termina(1);
            FAIL() << "a execução a 144 DPI não terminou";
        }
    }
    EXPECT_EQ(filho->CodigoSaida(), 0u);
    std::istringstream linhas(LeBytes(arquivo));
    std::string linha;
    ASSERT_TRUE(std::getline(linhas, linha));
    EXPECT_EQ(linha, "144");
    while (std::getline(linhas, linha)) {
        const std::string chave = linha.substr(0, linha.find('\t'));
        if (!a96.problemas.contains(chave)) ADD_FAILURE() << "a 144 DPI: " << linha;
    }
}

}  // namespace
