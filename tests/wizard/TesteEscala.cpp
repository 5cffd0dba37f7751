// Every text of the wizard's pages and of the dialogs fits its control, as Windows draws it with the
// control's own font: at the resolution of this run, and at 144 DPI (150 %, what most laptops use),
// where the same checks run again in a child process that Wine starts at that resolution.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/Confirmacao.h"
#include "dialogs/FmOpcoes.h"
#include "dialogs/FmStatus.h"
#include "dialogs/Mensagens.h"
#include "install/FmInstalador.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Processo.h"
#include "os/Utf8.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/VariavelAmbiente.h"
#include "ui/Aplicacao.h"
#include "ui/GroupBox.h"
#include "ui/LacoMensagens.h"
#include "ui/RadioGroup.h"
#include "wizard/FmPrincipal.h"

namespace {

// Set for the child run: the resolution it must have been started with.
const char* const kDpiEsperado = "ORVANA_DPI_ESPERADO";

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
// control has, or that reaches past its parent's area.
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

    int conferidos = 0;
    std::vector<std::string> problemas;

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

        const std::string nome = os::ParaUtf8(std::wstring(classe)) + " \"" + os::ParaUtf8(texto) + "\"";
        if (necessario.right > largura || necessario.bottom > altura)
            problemas.push_back(onde_ + ": " + nome + " precisa de " + std::to_string(necessario.right) + "x" +
                                std::to_string(necessario.bottom) + " px e tem " + std::to_string(largura) + "x" +
                                std::to_string(altura));
        // Nor may the control itself be cut by the window that holds it.
        HWND pai = GetParent(janela);
        RECT area, areaPai;
        GetWindowRect(janela, &area);
        GetClientRect(pai, &areaPai);
        MapWindowPoints(pai, nullptr, reinterpret_cast<POINT*>(&areaPai), 2);
        if (area.right > areaPai.right || area.bottom > areaPai.bottom)
            problemas.push_back(onde_ + ": " + nome + " passa da borda de quem o contém em " +
                                std::to_string(std::max(area.right - areaPai.right, area.bottom - areaPai.bottom)) +
                                " px");
    }

    std::string onde_;
};

void Exibe(ui::Form& form) {
    form.OnShow = nullptr;  // the layout alone: no handler reads packages here
    form.Show();
    ui::ProcessaMensagens();
}

void Relata(const Conferencia& conferencia, int minimo) {
    EXPECT_GE(conferencia.conferidos, minimo);
    for (const std::string& problema : conferencia.problemas) ADD_FAILURE() << problema;
}

class TextoCabe : public ::testing::Test {
protected:
    TextoCabe() {
        ui::Aplicacao::Inicializa();
        if (const char* esperado = std::getenv(kDpiEsperado)) {
            EXPECT_EQ(DpiDaTela(), std::atoi(esperado));
        }
    }
};

TEST_F(TextoCabe, PaginasDoAssistente) {
    TFmPrincipal assistente;
    Exibe(assistente);
    // The window grows with the screen: its 681 x 382 layout units in the screen's pixels.
    RECT cliente;
    GetClientRect(assistente.Janela(), &cliente);
    EXPECT_EQ(cliente.right, MulDiv(681, DpiDaTela(), 96));
    EXPECT_EQ(cliente.bottom, MulDiv(382, DpiDaTela(), 96));
    for (ui::WizardPage* pagina : assistente.jvWizard.Pages()) {
        // Every control a page may show, shown at once: the look, not the page's logic.
        pagina->OnEnterPage = nullptr;
        pagina->OnPage = nullptr;
        for (ui::Controle* controle : pagina->Filhos()) controle->SetVisible(true);
        assistente.jvWizard.SetActivePage(pagina);
        ui::ProcessaMensagens();
        Conferencia conferencia("página " + os::ParaUtf8(pagina->Caption()));
        conferencia.Confere(assistente);
        Relata(conferencia, 3);  // the title, the subtitle and a button at least
    }
    assistente.Hide();
}

TEST_F(TextoCabe, DialogosDaPublicacao) {
    TFmOpcoes opcoes;
    Exibe(opcoes);
    Conferencia conferenciaOpcoes("Opções");
    conferenciaOpcoes.Confere(opcoes);
    Relata(conferenciaOpcoes, 10);
    opcoes.Hide();

    TFmStatus status;
    Exibe(status);
    status.Passo1(L"Testando Abertura das BPL's Especificas...", -1);
    status.Passo2(L"Enviando Arquivos para o FTP...", -1);
    Conferencia conferenciaStatus("Status");
    conferenciaStatus.Confere(status);
    Relata(conferenciaStatus, 2);
    status.Hide();
}

TEST_F(TextoCabe, FormDoMotor) {
    TfmInstalador motor;
    Exibe(motor);
    for (ui::TabSheet* aba : motor.PageControl1.Abas()) {
        motor.PageControl1.SetActivePage(aba);
        ui::ProcessaMensagens();
        Conferencia conferencia("aba " + os::ParaUtf8(aba->Caption()));
        conferencia.Confere(motor);
        Relata(conferencia, 2);
    }
    motor.Hide();
}

// A modal dialog seen while a person would look at it.
void ConfereModal(DialogosRoteirizados& dialogos, const std::string& onde, int minimo, const wchar_t* resposta) {
    dialogos.respostasModais.push_back([=](ui::Form& form) {
        form.Show();
        ui::ProcessaMensagens();
        Conferencia conferencia(onde);
        conferencia.Confere(form);
        Relata(conferencia, minimo);
        return ClicaBotao(form, resposta);
    });
}

TEST_F(TextoCabe, MensagensEPerguntas) {
    DialogosRoteirizados dialogos;
    ConfereModal(dialogos, "mensagem", 2, L"OK");
    MostraInformacao(L"Não foi possível copiar o arquivo C:\\Norvik\\Sistema.exe para a pasta de backup. "
                     L"Verifique se o sistema está aberto em outra estação e tente de novo.\r\n"
                     L"O instalador vai continuar com os outros arquivos.");
    ConfereModal(dialogos, "erro", 2, L"OK");
    EXPECT_THROW(MostraErro(L"Diretório de instalação inválido."), os::EAbort);
    ConfereModal(dialogos, "confirmação", 3, L"Sim");
    Pergunta(L"Você realmente deseja cancelar a instalação do Orvana 3?", {L"Sim", L"Não"});
    ConfereModal(dialogos, "programas em uso", 3, L"Cancelar");
    Pergunta(L"Feche os programas abaixo antes de continuar:\r\nC:\\Norvik\\Sistema.exe", {L"Tentar novamente", L"Cancelar"});
    EXPECT_TRUE(dialogos.respostasModais.empty());
}

// HKCU\Control Panel\Desktop\LogPixels: the resolution Wine gives the programs started after it is
// written. Set while the object lives, then put back as it was, so that no other test runs at it.
class ResolucaoDosProximosProgramas {
public:
    explicit ResolucaoDosProximosProgramas(DWORD dpi) {
        HKEY chave = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                            nullptr, &chave, nullptr) != ERROR_SUCCESS)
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

TEST(Escala, TextosCabemA144Dpi) {
    PastaTeste pasta;
    const std::wstring resultado = pasta / L"resultado.xml";
    wchar_t programa[MAX_PATH];
    GetModuleFileNameW(nullptr, programa, MAX_PATH);
    VariavelAmbiente esperado(kDpiEsperado, "144");
    std::optional<os::Processo> filho;
    {
        ResolucaoDosProximosProgramas resolucao(144);
        filho = os::Processo::Inicia(L"\"" + std::wstring(programa) + L"\" --gtest_filter=TextoCabe.* \"--gtest_output=xml:" +
                                         resultado + L"\"",
                                     SW_SHOWNORMAL, L"");
        ASSERT_TRUE(filho);
        if (!filho->Espera(100000)) {
            filho->Termina(1);
            FAIL() << "a execução a 144 DPI não terminou";
        }
    }
    EXPECT_EQ(filho->CodigoSaida(), 0u) << LeBytes(resultado);
}

}  // namespace
