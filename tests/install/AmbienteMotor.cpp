#include "tests/install/AmbienteMotor.h"

#include <windows.h>
#include <shlobj.h>

#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "os/Shell.h"

namespace {
const wchar_t* const kRegistro = L"ORVANA_REGISTRO_INSTALACAO";
const wchar_t* const kInicioLinhasDaCopia = L"\rVerificando Diretório ";
}  // namespace

AmbienteMotor::AmbienteMotor() {
    // Strips A's final backslash before taking the folder, so the result is the folder above
    // Arquivos rather than Arquivos itself.
    principal.sPastaDoPrograma = os::ExtraiPasta(os::SemBarraFinal(A));
    principal.sDataHora = T;
    principal.edDirOrvana.SetText(S);
    principal.EdBackup.SetText(B);
    SetEnvironmentVariableW(kRegistro, (pasta / L"pedidos.txt").c_str());
    // Removes a shortcut left by an earlier run, so a test finds only the one its own installation
    // made.
    DeleteFileW(Atalho().c_str());
    // Where a command line without quotes around a path with blanks would land instead.
    CopiaSubstituto(L"substituto_instalavel.exe", pasta / L"Instalador.exe");
    CopiaSubstituto(L"substituto_instalavel.exe", pasta / L"Norvik.exe");
}

void AmbienteMotor::PainelQueAnotaPassos::MostraStatus(const std::wstring& sTexto) {
    anterior_.MostraStatus(sTexto);
    AnotaPasso(sTexto);
}

void AmbienteMotor::PainelQueAnotaPassos::MostraCopia(const std::wstring& sStatus, const std::wstring& sOrigem,
                                                      const std::wstring& sDestino) {
    anterior_.MostraCopia(sStatus, sOrigem, sDestino);
    // Builds the same composed text the status line would show, so AnotaPasso finds the copy
    // marker in it.
    AnotaPasso(install::TextoStatusCopia(sStatus, sOrigem, sDestino));
}

void AmbienteMotor::PainelQueAnotaPassos::AnotaPasso(const std::wstring& sTexto) {
    // Only text with a copy's "Verificando Diretório" block counts as a step; a plain status line
    // is ignored.
    const size_t inicio = sTexto.find(kInicioLinhasDaCopia);
    if (inicio == std::wstring::npos) return;
    const std::wstring passo = sTexto.substr(0, inicio);
    // Each file copied under one step repeats that step's prefix, so only a change of prefix is
    // recorded; "A", "A", "B", "A" gives A, B, A.
    if (ambiente_.passos.empty() || ambiente_.passos.back() != passo) ambiente_.passos.push_back(passo);
}

AmbienteMotor::~AmbienteMotor() {
    DeleteFileW(Atalho().c_str());
    // A null value deletes the variable, so the next fixture starts without it.
    SetEnvironmentVariableW(kRegistro, nullptr);
}

void AmbienteMotor::NoPacote(const std::wstring& relativo, const std::string& conteudo, install::Minutos hora) {
    CriaArquivo(A + relativo, conteudo, hora);
}

void AmbienteMotor::NoSistema(const std::wstring& relativo, const std::string& conteudo, install::Minutos hora) {
    CriaArquivo(S + relativo, conteudo, hora);
}

void AmbienteMotor::CopiaSubstituto(const std::wstring& substituto, const std::wstring& destino) {
    CriaPastas(os::ExtraiPasta(destino));
    os::CopiaArquivoSistema(os::PastaDoPrograma() + substituto, destino);
}

void AmbienteMotor::UsaSistema(const std::wstring& pastaSistema) {
    S = pastaSistema;
    pedido.sSistema = S;
    principal.edDirOrvana.SetText(S);
}

std::vector<Pedido> AmbienteMotor::Pedidos() const { return LePedidos(pasta / L"pedidos.txt"); }

std::wstring AmbienteMotor::Atalho() { return os::PastaEspecial(CSIDL_DESKTOP) + L"\\Orvana.LNK"; }
