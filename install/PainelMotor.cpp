#include "install/PainelMotor.h"

#include <utility>

namespace {

class PainelVazio : public PainelMotor {
public:
    std::wstring PastaSistema() const override { return {}; }
    std::wstring RaizBackup() const override { return {}; }
    void MostraStatus(const std::wstring&) override {}
    void RegistraNaoCopiado(const std::wstring&) override {}
};

PainelMotor*& PainelAtual() {
    static PainelVazio vazio;
    static PainelMotor* atual = &vazio;
    return atual;
}

}  // namespace

PainelMotor& Painel() { return *PainelAtual(); }

TrocaPainel::TrocaPainel(PainelMotor& painel) : anterior_(std::exchange(PainelAtual(), &painel)) {}
TrocaPainel::~TrocaPainel() { PainelAtual() = anterior_; }
