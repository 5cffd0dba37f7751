/*
 * The current panel lives in one function-local pointer that starts on a panel doing nothing.
 * TrocaPainel points it at another panel and puts the old one back when it ends. Messages,
 * questions and pauses a panel does not handle pass back along the chain of panels it replaced.
 */
#include "install/PainelMotor.h"

#include <utility>

#include "os/Excecoes.h"

namespace install {

namespace {

class PainelVazio : public PainelMotor {
public:
    void MostraStatus(const std::wstring&) override {}
    void RegistraNaoCopiado(const std::wstring&) override {}
};

PainelMotor*& PainelAtual() {
    static PainelVazio vazio;
    static PainelMotor* atual = &vazio;
    return atual;
}

}  // namespace

void PainelMotor::Mensagem(TipoMensagem tipo, const std::wstring& sTexto) {
    if (anterior_) anterior_->Mensagem(tipo, sTexto);
}

std::wstring PainelMotor::Pergunta(const std::wstring& sTexto, const std::vector<std::wstring>& botoes) {
    if (anterior_) return anterior_->Pergunta(sTexto, botoes);
    // With no panel left, a question takes its last button, or an empty string when it has none.
    return botoes.empty() ? std::wstring() : botoes.back();
}

void PainelMotor::Prossegue() {
    if (anterior_) anterior_->Prossegue();
}

PainelMotor& Painel() { return *PainelAtual(); }

void Interrompe(const std::wstring& sTexto) {
    Painel().Mensagem(TipoMensagem::Erro, sTexto);
    throw os::EAbort();
}

TrocaPainel::TrocaPainel(PainelMotor& painel)
    : painel_(painel), anterior_(std::exchange(PainelAtual(), &painel)) {
    // The new panel learns which one it replaced, so what it leaves unhandled reaches that one.
    painel_.anterior_ = anterior_;
}

// The new panel loses its link and the pointer returns to the panel found at construction.
TrocaPainel::~TrocaPainel() {
    painel_.anterior_ = nullptr;
    PainelAtual() = anterior_;
}

}  // namespace install
