#pragma once
// Drives the installation wizard from another process, as a person would: finds its windows by
// title, class and caption, clicks with BM_CLICK, types with WM_SETTEXT, answers its message boxes
// and keeps a picture of the window.
//
// Nothing here runs inside the wizard. Looking at its windows (class, caption, place, state) goes
// through the window manager and never waits for the wizard's thread; a click is posted; only
// typing and reading an edit's text need an answer from the wizard, and those carry a time limit,
// because the wizard pumps no messages while it waits for a setup program.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "os/Handle.h"

namespace condutor {

inline constexpr const wchar_t* kTituloAssistente = L"Norvik - Pacote de Instalação Orvana 3";
inline constexpr const wchar_t* kProximo = L"&Proximo >";

// The window a driver works on: its title, and the button whose presence says it is ready to use
// (none: ready once visible).
struct JanelaConduzida {
    const wchar_t* titulo;
    const wchar_t* botaoPronto;
};
inline constexpr JanelaConduzida kAssistente{kTituloAssistente, kProximo};

// A message box, question or notice of the wizard: a visible top-level window of its process other
// than the wizard itself.
struct Caixa {
    HWND janela = nullptr;
    std::wstring titulo;
    std::wstring texto;                // the texts of its visible labels, one per line
    std::vector<std::wstring> botoes;  // the captions of its visible buttons
};

class Condutor {
public:
    // Waits for the window (the wizard's, unless another is given) in that process.
    Condutor(DWORD pid, DWORD limiteMs, const JanelaConduzida& alvo = kAssistente);

    HWND Janela() const { return janela_; }
    DWORD Pid() const { return pid_; }
    bool Terminou() const;
    // Waits up to the limit for the process to end; its exit code, or nothing while it runs.
    std::optional<DWORD> CodigoSaida(DWORD limiteMs) const;

    // The title in the wizard's header, which names the page shown.
    std::wstring TituloPagina() const;
    void EsperaPagina(const std::wstring& titulo, DWORD limiteMs = 30000) const;
    // Waits until the header shows another title than this one; returns the new one.
    std::wstring EsperaOutraPagina(const std::wstring& anterior, DWORD limiteMs = 30000) const;

    // Buttons, radio buttons and check boxes by caption (with its "&"): they must be visible.
    bool Existe(const std::wstring& legenda) const;
    // The caption of the first one whose caption starts so, or empty.
    std::wstring LegendaQueComeca(const std::wstring& inicio) const;
    bool Habilitado(const std::wstring& legenda) const;
    bool Marcado(const std::wstring& legenda) const;
    void Clica(const std::wstring& legenda) const;  // it must be enabled too
    void Marca(const std::wstring& legenda, bool marcado) const;

    // The edit a person finds under a label: the nearest visible one below it.
    void Digita(const std::wstring& rotulo, const std::wstring& texto) const;
    std::wstring TextoDoCampo(const std::wstring& rotulo) const;
    // The captions of the visible labels, from the top of the window down.
    std::vector<std::wstring> Textos() const;
    // The visible multi-line edit of the page (the summary).
    std::wstring TextoDoMemo() const;

    // The next box the wizard shows (there must be no other one open).
    Caixa EsperaCaixa(DWORD limiteMs = 30000) const;
    // Presses a button of the box and waits for the box to go.
    void Responde(const Caixa& caixa, const std::wstring& botao) const;

    // Saves what the screen shows of the wizard's window, and of the boxes it has open, as a 24-bit
    // BMP.
    void Captura(const std::wstring& arquivoBmp) const;

private:
    HWND Controle(const wchar_t* classe, const std::wstring& legenda) const;
    HWND EditAbaixoDe(const std::wstring& rotulo) const;
    // Fails with the box's text when the wizard shows one, and when its process has ended.
    void VerificaEstado(const std::wstring& esperando) const;
    void EsperaSemCaixas(const std::wstring& oQue, DWORD limiteMs, const std::function<bool()>& pronto) const;

    DWORD pid_;
    os::HandleKernel processo_;
    HWND janela_ = nullptr;
};

// Numbered pictures, named after what they show.
// (Pictures go nowhere when the folder is empty.)
class Fotografo {
public:
    Fotografo(const Condutor& condutor, const std::wstring& pasta) : condutor_(condutor), pasta_(pasta) {
        if (!pasta_.empty() && pasta_.back() != L'\\') pasta_ += L'\\';
    }

    // Saves the window's picture as "<nn>_<name>.bmp", numbered in the order taken.
    void Tira(std::wstring nome);

private:
    const Condutor& condutor_;
    std::wstring pasta_;
    int contador_ = 0;
};

// The process that shows a visible top-level window with this title (a wizard a self-extracting
// installer started, say), waited for up to the limit.
DWORD ProcessoDaJanela(const std::wstring& titulo, DWORD limiteMs);

// Every visible top-level window of the process other than the wizard, as boxes.
std::vector<Caixa> CaixasAbertas(DWORD pid, HWND principal);

// A line in UTF-8 straight to the stream, flushed: the C runtime's wide output garbles accents under
// Wine.
void Escreve(FILE* saida, const std::wstring& texto);

// Text of a window of another process, asked with a time limit.
std::wstring TextoDe(HWND janela);

}  // namespace condutor
