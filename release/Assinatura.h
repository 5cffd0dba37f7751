#pragma once
// The signing of what the release publishes, when sComandoAssinatura is set: the maker's signing
// tool, an outside program like the compiler, signs one file per run, and Windows then checks the
// signature. Once signing is set nothing unsigned leaves the workstation: a failure stops the
// operation through the panel's MostraErro, naming the file.
#include <functional>
#include <string>

#include "base/Configuracoes.h"
#include "os/Assinatura.h"
#include "release/PainelRelease.h"

namespace release {

// A time-stamp server may be slow to answer.
constexpr int kLimiteAssinaturaMs = 120000;

// The command line that signs one file: every "%1" of the model becomes the path, put inside quotes
// when the model has none around the placeholder. Throws os::Exception for a model without "%1" and
// for a path that could leave its quotes: one with a quote or a control character, or ending with a
// backslash (which would take the closing quote as its own).
std::wstring ComandoDeAssinatura(const std::wstring& sModelo, const std::wstring& sArquivo);

// Signs the file and checks its signature; does nothing while signing is not set. The tool runs
// hidden through a batch file beside the program (the compilation's runner: in a job, ended with
// all it started at the limit), its output kept for the message.
void AssinaArquivo(PainelRelease& painel, const base::Configuracoes& configuracoes, const std::wstring& sArquivo,
                   int iLimiteMs = kLimiteAssinaturaMs);
// The same for a file that may already be signed (a program of the release folder, an update file
// made by an earlier run): one whose signature is valid is left as it is.
void AssinaSeNecessario(PainelRelease& painel, const base::Configuracoes& configuracoes, const std::wstring& sArquivo,
                        int iLimiteMs = kLimiteAssinaturaMs);
// The release folder's programs that the installers and Default.exe carry (Instalador_Orvana.exe,
// ProgCenso.exe), through AssinaSeNecessario; a missing one is left to the archiver's messages.
void AssinaProgramasDaRelease(PainelRelease& painel, const base::Configuracoes& configuracoes, int iLimiteMs = kLimiteAssinaturaMs);

// How a signed file is checked afterwards: WinVerifyTrust, accepting only a valid signature by a
// certificate the workstation trusts. Tests put their own where Wine cannot tell (its WinVerifyTrust
// trusts any root). Returns the one replaced.
using VerificadorAssinatura = std::function<os::VerificacaoAssinatura(const std::wstring&)>;
VerificadorAssinatura TrocaVerificadorAssinatura(VerificadorAssinatura verificador);

}  // namespace release
