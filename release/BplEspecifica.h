#pragma once
// The customer copies of the ERP under the compile output: each customer of BplsEspecificas gets
// the release's current files beside its own packages, and each copy is proven to open by the ERP's
// automated test mode. The test program's time limit is a parameter so tests need not wait for it.
#include <string>

#include "base/Configuracoes.h"
#include "release/PainelRelease.h"

namespace release {

constexpr int kLimiteTesteAberturaMs = 30000;

// Copies the release package's system files, components, DLLs, SMS programs and the customer's
// own packages into every customer compile folder (a customer with two entries twice).
void AtualizaVersaoBPLCompilado(const base::Configuracoes& configuracoes, PainelRelease& painel);

// Starts each customer copy's Sistema.exe in its test mode and checks the Testebpl.txt it writes
// beside itself: line 1 must be today's date, "dd/mm/yyyy" with the system's date separator. Every
// customer is tested; the failures are shown together with MostraErro (silent abort afterwards).
void TestaAberturaBPLEspecifica(const base::Configuracoes& configuracoes, PainelRelease& painel,
                                int iLimiteMs = kLimiteTesteAberturaMs);

// Runs the maker's compile tool Compilador.exe of the release folder and waits for it; the
// Compilador.log it leaves there means a failed compile: the log is opened and the failure shown
// with MostraErro.
void CompilarBplEspecifica(const base::Configuracoes& configuracoes, PainelRelease& painel);

}  // namespace release
