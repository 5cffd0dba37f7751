// The customer copies of the ERP under the compile output: refresh, open test, external compile.
#include "release/BplEspecifica.h"

#include <windows.h>

#include <string>

#include "base/Texto.h"
#include "install/BplsEspecificas.h"
#include "install/Copia.h"
#include "install/Execucao.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/DataLocal.h"
#include "os/Excecoes.h"
#include "os/Shell.h"

namespace release {

namespace {

std::wstring Cliente(std::wstring_view entrada) { return install::PegaCampo(std::wstring(entrada), L'\\', 1); }

std::wstring PastaDoCliente(const base::Configuracoes& configuracoes, const std::wstring& sCliente) {
    return configuracoes.sPastaCompilado + L"BPLEspecifica\\" + sCliente + L"\\";
}

// Empty when line 1 of the result file is the expected date; else the failure line of the customer.
std::wstring ConfereResultado(const std::wstring& sArquivo, const std::wstring& sCliente) {
    if (!os::ArquivoExiste(sArquivo)) return L"Falha ao validar ABERTURA da BPL " + sCliente + L"\r\n";
    try {
        const std::vector<std::wstring> linhas = os::LeLinhas(sArquivo);
        // The date is taken now, after the program ended: a test that ran past midnight fails.
        if (!linhas.empty() && linhas.front() == os::DataDeHoje()) return {};
    } catch (const os::Exception&) {
    }
    return L"Falha ao validar arquivo de ABERTURA da BPL " + sCliente + L"\r\n";
}

}  // namespace

void AtualizaVersaoBPLCompilado(const base::Configuracoes& configuracoes, PainelRelease& painel) {
    const std::wstring sPacote = configuracoes.sPastaRelease + L"Arquivos\\";
    painel.TotalPassos2(static_cast<int>(install::BplsEspecificas.size()) + 1);
    for (std::wstring_view entrada : install::BplsEspecificas) {
        const std::wstring sCliente = Cliente(entrada);
        const std::wstring sDestino = PastaDoCliente(configuracoes, sCliente);
        const std::wstring sStatus = L"Atualizando " + sDestino + L"...";
        painel.Passo2(sStatus, -1);
        for (const std::wstring& sOrigem :
             {std::wstring(L"Versao_Sistema\\"), std::wstring(L"Versao_Componentes\\"), std::wstring(L"Versao_DLL\\"),
              std::wstring(L"OrvSMS\\"), L"BPL_" + sCliente + L"\\"})
            install::CopiaPastaDuasVezes(sPacote + sOrigem, sDestino, L"", sStatus, false, L"");
    }
}

void TestaAberturaBPLEspecifica(const base::Configuracoes& configuracoes, PainelRelease& painel, int iLimiteMs) {
    painel.TotalPassos2(static_cast<int>(install::BplsEspecificas.size()) + 1);
    std::wstring sFalhas;
    for (std::wstring_view entrada : install::BplsEspecificas) {
        const std::wstring sCliente = Cliente(entrada);
        const std::wstring sPasta = PastaDoCliente(configuracoes, sCliente);
        painel.Passo2(L"Testando " + sPasta + L"...", -1);
        const std::wstring sResultado = sPasta + L"Testebpl.txt";
        // Only a file written by this test counts: one left over that cannot go would pass unseen.
        if (os::ArquivoExiste(sResultado) && !os::ApagaArquivo(sResultado)) {
            sFalhas +=
                L"Falha ao validar ABERTURA da BPL " + sCliente + L" (não foi possível apagar " + sResultado + L")\r\n";
            continue;
        }
        install::ExecutaComLimite(L"\"" + sPasta + L"sistema.exe\" -TesteBPLEspecificaAutomatizado", SW_HIDE, iLimiteMs, true);
        sFalhas += ConfereResultado(sResultado, sCliente);
    }
    if (!sFalhas.empty()) MostraErro(painel, L"AJUSTAR Seguintes BPL's\r\n\r\n" + sFalhas);
}

void CompilarBplEspecifica(const base::Configuracoes& configuracoes, PainelRelease& painel) {
    const std::wstring sPasta = configuracoes.sPastaRelease;
    const std::wstring sLog = sPasta + L"Compilador.log";
    const std::wstring sPrograma = sPasta + L"Compilador.exe";
    if (os::ArquivoExiste(sLog) && !os::ApagaArquivo(sLog)) MostraErro(painel, L"Falha ao deletar arquivo " + sLog);
    // A tool that is not there leaves no log either: that is no successful compile.
    if (!os::ArquivoExiste(sPrograma))
        MostraErro(painel, L"Falha ao compilar BPL'S \rO programa " + sPrograma + L" não existe.");
    install::ExecutaEAguarda(L"\"" + sPrograma + L"\" -Silent", SW_HIDE, sPasta);
    if (os::ArquivoExiste(sLog)) {
        os::AbreNoShell(sLog, sPasta, SW_SHOWMAXIMIZED);
        MostraErro(painel, L"Falha ao compilar BPL'S \r" + sLog);
    }
}

}  // namespace release
