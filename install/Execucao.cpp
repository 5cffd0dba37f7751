// Programs started and awaited, and the end of the own process.
#include "install/Execucao.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "base/Texto.h"
#include "install/PainelMotor.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Processo.h"

namespace install {

namespace {

constexpr size_t kLimiteDaLinhaDeComando = 512;

// A longer line is refused whole: cutting it would start some other command.
void VerificaTamanho(const std::wstring& sComando) {
    if (sComando.size() > kLimiteDaLinhaDeComando)
        throw os::Exception(L"A linha de comando tem " + std::to_wstring(sComando.size()) +
                            L" caracteres, mais que o limite de 512, e não foi executada:\r" + sComando);
}


std::function<void(int)>& TerminadorAtual() {
    static std::function<void(int)> terminador = TerminaProprioProcesso;
    return terminador;
}

// The job of the living ProcessosPresosAoPrograma, if any.
const os::Tarefa* tarefaAtual = nullptr;
// The living ExecucaoDesassistida, if any.
const ExecucaoDesassistida* desassistidaAtual = nullptr;
// The exit codes of the living TrocaCodigosDeSaida, if any.
int (*codigosDeSaidaAtuais)(FimDaExecucao) = nullptr;

std::wstring Segundos(unsigned long long iSegundos) { return std::to_wstring(iSegundos) + L" s"; }

// The unattended form of ExecutaEAguarda: hidden, in a job of its own, at most the limit.
int ExecutaSemNinguem(const ExecucaoDesassistida& regras, const std::wstring& sComando, const std::wstring& sPasta) {
    const os::Tarefa tarefa;
    const unsigned long long limiteMs = static_cast<unsigned long long>(regras.Limite().count()) * 1000;
    const std::wstring sLimite = Segundos(limiteMs / 1000);
    const os::FimExecucao fim = os::ExecutaAteOLimite(
        sComando, SW_HIDE, sPasta, static_cast<DWORD>(std::min<unsigned long long>(limiteMs, INFINITE - 1)),
        os::NoLimite::EncerraTarefa, &tarefa, [&](ULONGLONG passadosMs) {
            regras.Anota(sComando + (passadosMs == 0 ? L" (limite de " + sLimite + L")"
                                                     : L" (há " + Segundos(passadosMs / 1000) + L" de " + sLimite + L")"));
        });
    switch (fim.como) {
    case os::FimExecucao::Como::NaoIniciou:
        Painel().ProgramaExecutado(sComando, std::nullopt);
        throw os::Exception(L"O programa não pôde ser iniciado: " + sComando + L"\r" + os::MensagemDoSistema(fim.erro));
    case os::FimExecucao::Como::Terminou:
        Painel().ProgramaExecutado(sComando, fim.iCodigo);
        return fim.iCodigo;
    case os::FimExecucao::Como::PassouDoLimite:
        break;
    }
    // Nobody will answer it: it and whatever it started have ended, so nothing is left running.
    throw os::Exception(L"O programa não terminou em " + sLimite +
                        L" e foi encerrado (uma instalação silenciosa não espera por ninguém): " + sComando);
}

// What ExecutaEAguarda and ExecutaComLimite tell the panel and return of a program run in the
// program-wide job, if any.
int CodigoInformado(const std::wstring& sComando, const os::FimExecucao& fim) {
    if (fim.como == os::FimExecucao::Como::NaoIniciou) {
        Painel().ProgramaExecutado(sComando, std::nullopt);
        return kNaoIniciado;
    }
    Painel().ProgramaExecutado(sComando, fim.iCodigo);
    return fim.iCodigo;
}

}  // namespace

void TerminaProprioProcesso(int iCodigo) {
    os::HandleKernel proprio(OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId()));
    if (proprio) TerminateProcess(proprio.get(), static_cast<UINT>(iCodigo));
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(iCodigo));
}

int ExecutaEAguarda(const std::wstring& sComando, int iMostra, const std::wstring& sPasta) {
    VerificaTamanho(sComando);
    std::wstring pasta = sPasta;
    // Without a folder the program runs where the command line's last backslash points. That text
    // is often no folder at all ("regsvr32.exe C:\Orvana\midas.dll" gives "regsvr32.exe C:\Orvana\"),
    // and Windows refuses to start a process in a folder that does not exist: it then runs in ours.
    if (base::EmBranco(pasta)) {
        pasta = os::ExtraiPasta(sComando);
        if (!os::PastaExiste(pasta)) pasta.clear();
    }
    if (desassistidaAtual) return ExecutaSemNinguem(*desassistidaAtual, sComando, pasta);
    return CodigoInformado(sComando, os::ExecutaAteOLimite(sComando, iMostra, pasta, INFINITE, os::NoLimite::Deixa,
                                                           tarefaAtual));
}

int ExecutaComLimite(const std::wstring& sComando, int iMostra, int iLimiteMs, bool bMatar) {
    VerificaTamanho(sComando);
    // Past the limit the code is 259 (STILL_ACTIVE), ended or not.
    return CodigoInformado(sComando, os::ExecutaAteOLimite(sComando, iMostra, L"",
                                                           static_cast<DWORD>(std::max(iLimiteMs, 0)),
                                                           bMatar ? os::NoLimite::Encerra : os::NoLimite::Deixa,
                                                           tarefaAtual));
}

void ExecutaProgramaDoPacote(const std::wstring& sComando, const std::wstring& sPasta) {
    const int codigo = ExecutaEAguarda(sComando, SW_SHOWNORMAL, sPasta);
    if (desassistidaAtual && codigo != 0)
        throw os::Exception(L"O programa terminou com o código " + std::to_wstring(codigo) + L": " + sComando);
}

void EncerraAplicacao() { EncerraAplicacao(0); }

void EncerraAplicacao(int iCodigo) {
    TerminadorAtual()(iCodigo);
    std::abort();
}

void EncerraAplicacao(FimDaExecucao fim) {
    if (!codigosDeSaidaAtuais) std::abort();
    EncerraAplicacao(codigosDeSaidaAtuais(fim));
}

TrocaCodigosDeSaida::TrocaCodigosDeSaida(int (*codigo)(FimDaExecucao))
    : anterior_(std::exchange(codigosDeSaidaAtuais, codigo)) {}
TrocaCodigosDeSaida::~TrocaCodigosDeSaida() { codigosDeSaidaAtuais = anterior_; }

bool ExecucaoDesassistida::Ativa() { return desassistidaAtual != nullptr; }

ProcessosPresosAoPrograma::ProcessosPresosAoPrograma() : anterior_(std::exchange(tarefaAtual, &tarefa_)) {}
ProcessosPresosAoPrograma::~ProcessosPresosAoPrograma() { tarefaAtual = anterior_; }

ExecucaoDesassistida::ExecucaoDesassistida(std::chrono::seconds limite, std::function<void(const std::wstring&)> anota)
    : limite_(limite), anota_(std::move(anota)), anterior_(std::exchange(desassistidaAtual, this)) {}
ExecucaoDesassistida::~ExecucaoDesassistida() { desassistidaAtual = anterior_; }

TrocaTerminador::TrocaTerminador(std::function<void()> terminador)
    : TrocaTerminador(std::function<void(int)>([terminador = std::move(terminador)](int) { terminador(); })) {}
TrocaTerminador::TrocaTerminador(std::function<void(int)> terminador)
    : anterior_(std::exchange(TerminadorAtual(), std::move(terminador))) {}
TrocaTerminador::~TrocaTerminador() { TerminadorAtual() = std::move(anterior_); }

}  // namespace install
