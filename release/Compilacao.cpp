// Compilation of the release's projects and the compile output tree.
#include "release/Compilacao.h"

#include <windows.h>

#include <algorithm>

#include "base/Texto.h"
#include "install/ArqCam.h"
#include "install/BplsEspecificas.h"
#include "install/RegrasCopia.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "os/Shell.h"
#include "os/Tarefa.h"
#include "release/Pastas.h"
#include "release/ProgramasCompilados.h"
#include "release/ProjetosCompilacao.h"

namespace release {

namespace {

// What cmd gives for a program it cannot find.
constexpr int kProgramaNaoEncontrado = 9009;

// A program whose ".dpr" project of the same name is one of the release's projects.
bool CompiladoNaRelease(const std::wstring& sPrograma) {
    return std::any_of(ProjetosCompilacao.begin(), ProjetosCompilacao.end(), [&](std::wstring_view entrada) {
        const std::wstring projeto = os::ExtraiNomeArquivo(install::PegaCampo(std::wstring(entrada), L';', 2));
        return os::MesmoNome(os::ExtraiExtensao(projeto), L".dpr") &&
               os::MesmoNome(projeto.substr(0, projeto.size() - 4) + L".exe", sPrograma);
    });
}

std::wstring ArquivoDoPrograma() {
    std::wstring caminho(MAX_PATH, L'\0');
    for (;;) {
        DWORD tamanho = GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
        if (tamanho < caminho.size()) return caminho.substr(0, tamanho);
        caminho.resize(caminho.size() * 2);
    }
}

std::wstring PastaDeSaidaDoCliente(const base::Configuracoes& configuracoes, const std::wstring& sCliente) {
    return configuracoes.sPastaCompilado + L"BPLEspecifica\\" + sCliente + L"\\";
}

// Writes the output folder's ArqCam.ini, pointing at the databases of N on the build server, unless
// one is there already; a folder that could not be made is reported and passed over.
void EscreveArqCam(const base::Configuracoes& configuracoes, PainelRelease& painel, const std::wstring& sPasta,
                   const std::wstring& sNome, const std::vector<std::wstring>& modeloArqCam) {
    if (!os::PastaExiste(sPasta)) {
        painel.MostraInformacao(L"Falha ao criar diretório:\r" + sPasta);
        return;
    }
    const std::wstring sBanco = configuracoes.sServidorCompilacao + L"/3052:h:\\databases\\" + sNome + L"\\";
    const std::wstring sArqCam = sPasta + L"ArqCam.ini";
    if (!os::ArquivoExiste(sArqCam))
        os::GravaLinhas(sArqCam, install::LinhasArqCam(modeloArqCam, {sBanco + L"dadosadm.fdb", sBanco + L"dadosNPV.fdb",
                                                             sBanco + L"CEP.fdb"}));
}

std::wstring Compilador(const base::Configuracoes& configuracoes, const std::wstring& sVersaoDelphi) {
    return configuracoes.sPastaCompiladores + L"Dcc32_" + sVersaoDelphi + L"\\dcc32.exe";
}

bool TemErroDoCompilador(const std::vector<std::wstring>& linhas) {
    return std::any_of(linhas.begin(), linhas.end(), [](const std::wstring& linha) {
        return linha.find(L"Error:") != std::wstring::npos || linha.find(L"Fatal:") != std::wstring::npos;
    });
}

// Why a compilation that may have printed no error still failed; empty when the compiler ended well.
std::wstring MotivoDaFalha(const os::FimExecucao& fim, const std::wstring& sCompilador, int iLimiteMs, bool bSaidaVazia) {
    switch (fim.como) {
    case os::FimExecucao::Como::NaoIniciou:
        return L"O interpretador de comandos não pôde ser iniciado para compilar.";
    case os::FimExecucao::Como::PassouDoLimite:
        return L"O compilador não terminou em " + std::to_wstring(iLimiteMs) + L" ms e foi encerrado.";
    case os::FimExecucao::Como::Terminou:
        break;
    }
    if (fim.iCodigo == kProgramaNaoEncontrado) return L"O compilador não foi encontrado: " + sCompilador;
    if (fim.iCodigo != 0) return L"O compilador terminou com o código " + std::to_wstring(fim.iCodigo) + L".";
    if (bSaidaVazia) return L"O compilador não escreveu nada na saída.";
    return {};
}

// The failure file's text: the project, an empty line, the compiler's output and, when the compiler
// did not end well by itself, why.
std::wstring TextoDaFalha(const std::wstring& sProjeto, const std::vector<std::wstring>& saida,
                          const std::wstring& sMotivo) {
    std::vector<std::wstring> linhas = {L"Arquivo --> " + sProjeto, L""};
    linhas.insert(linhas.end(), saida.begin(), saida.end());
    if (!sMotivo.empty()) {
        linhas.push_back(L"");
        linhas.push_back(sMotivo);
    }
    std::wstring texto;
    for (const std::wstring& linha : linhas) texto += linha + L"\r\n";
    return texto;
}

}  // namespace

ArquivosDaCompilacao ArquivosDaCompilacaoDoPrograma() {
    const std::wstring programa = ArquivoDoPrograma();
    const std::wstring base = programa.substr(0, programa.size() - os::ExtraiExtensao(programa).size());
    return {base + L".bat", base + L".out", base + L"_Falha.txt"};
}

void CriarCompiladorSatelites(const base::Configuracoes& configuracoes, const std::wstring& sDir,
                              std::vector<std::wstring>& ListBox1) {
    const bool bRaiz = sDir == configuracoes.PastaSatelites();
    if (bRaiz) ListBox1.clear();
    // The release folder is spelled by a setting, the folders found by the disk: compared as names.
    if (!os::MesmoNome(sDir, configuracoes.sPastaRelease)) {
        for (const std::wstring& sArquivo : ArquivosVisiveis(sDir, L".dpr")) ListBox1.push_back(sDir + sArquivo);
        for (const std::wstring& sPasta : SubPastasVisiveis(sDir))
            CriarCompiladorSatelites(configuracoes, sDir + sPasta + L"\\", ListBox1);
    }
    if (bRaiz) os::GravaLinhasSubstituindo(sDir + L"Compilador-Arquivos.ini", ListBox1);
}

void CriarArvoreCompilacao(const base::Configuracoes& configuracoes, PainelRelease& painel,
                           const std::vector<std::wstring>& modeloArqCam) {
    if (configuracoes.sServidorCompilacao.empty())
        MostraErro(painel,
                   L"O servidor de compilação não está configurado: defina sServidorCompilacao em "
                   L"Instalador_Orvana.ini, ao lado do programa.");
    const std::wstring& sCompilado = configuracoes.sPastaCompilado;
    for (const wchar_t* sPasta :
         {L"", L"DCP\\", L"DCP\\SPED\\", L"DCP\\SPEDEFD\\", L"DCP\\FCONT\\", L"DCP\\SPEDReInf\\"})
        install::CriaDiretorio(sCompilado + sPasta);

    // The list's masks are read outside this system as they are spelled: the programs' mask names the
    // output root as the tree is made, its own folder in lower case ("C:\compilado\"), the DCP mask
    // as the setting writes it ("C:\Compilado\").
    const std::wstring sPai = os::ExtraiPasta(sCompilado.substr(0, sCompilado.size() - 1));
    const std::wstring sCompiladoMinusculo = sPai + os::Minusculas(sCompilado.substr(sPai.size()));
    std::vector<std::wstring> ListBox1;
    for (const std::wstring& sSatelite : SubPastasVisiveis(configuracoes.PastaSatelites())) {
        const std::wstring sNome = SemBrancos(sSatelite);
        const std::wstring sSaida = sCompilado + L"Satelites\\" + sNome + L"\\";
        install::CriaDiretorio(sSaida);
        install::CriaDiretorio(sSaida + L"DCP\\");
        install::CriaDiretorio(configuracoes.CompartilhamentoClientes() + sNome + L"\\");
        ListBox1.push_back(sCompiladoMinusculo + L"Satelites\\" + sNome + L"\\*.exe");
        ListBox1.push_back(sSaida + L"DCP\\*.*");
        EscreveArqCam(configuracoes, painel, sSaida, sNome, modeloArqCam);
    }
    os::GravaLinhasSubstituindo(configuracoes.PastaSatelites() + L"Compilador-Excluir.ini", ListBox1);

    for (const std::wstring& sCliente : SubPastasVisiveis(configuracoes.PastaFontesBplEspecifica())) {
        const std::wstring sNome = SemBrancos(sCliente);
        const std::wstring sSaida = PastaDeSaidaDoCliente(configuracoes, sNome);
        install::CriaDiretorio(sSaida);
        install::CriaDiretorio(sSaida + L"DCP\\");
        EscreveArqCam(configuracoes, painel, sSaida, sNome, modeloArqCam);
    }
    painel.MostraInformacao(L"Procedimento Encerrado.");
}

void ApagaArquivosMascara(const std::wstring& sPasta, const std::wstring& sMascara) {
    const std::wstring pasta = os::ComBarraFinal(sPasta);
    WIN32_FIND_DATAW dados;
    os::HandleBusca busca(FindFirstFileW((pasta + sMascara).c_str(), &dados));
    if (!busca) return;
    do {
        if (!(dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((pasta + dados.cFileName).c_str());
    } while (FindNextFileW(busca.get(), &dados));
}

void DeletaDCUeBPL(const base::Configuracoes& configuracoes) {
    for (std::wstring_view entrada : install::BplsEspecificas) {
        const std::wstring sPasta = PastaDeSaidaDoCliente(configuracoes, install::PegaCampo(std::wstring(entrada), L'\\', 1));
        ApagaArquivosMascara(sPasta + L"DCP\\", L"*.*");
        ApagaArquivosMascara(sPasta, L"orv3*.bpl");
    }
    for (const wchar_t* sPasta : {L"DCP\\SPED\\", L"DCP\\FCONT\\", L"DCP\\SPEDReInf\\", L"DCP\\SPEDEFD\\"})
        ApagaArquivosMascara(configuracoes.sPastaCompilado + sPasta, L"*.*");
    // Only what this compilation builds again: a program made elsewhere (the message and backup
    // programs have no project here) would be missing when the package is refreshed.
    auto apagaSeRecompilado = [&](std::wstring_view sPrograma) {
        if (CompiladoNaRelease(std::wstring(sPrograma)))
            ApagaArquivosMascara(configuracoes.sPastaCompilado, std::wstring(sPrograma));
    };
    std::for_each(ProgramasCupom.begin(), ProgramasCupom.end(), apagaSeRecompilado);
    std::for_each(ProgramasAuxiliares.begin(), ProgramasAuxiliares.end(), apagaSeRecompilado);
}

std::wstring ComandoDoBatch(const std::wstring& sBatch) {
    // With /c, cmd drops the first and the last quote of the rest of the line: the outer pair keeps
    // the batch file's own quotes, which its blanks need.
    return L"\"" + os::PastaDoSistema() + L"cmd.exe\" /c \"\"" + sBatch + L"\"\"";
}

os::FimExecucao ExecutaComTempo(const std::wstring& sComando, int iMostra, int iLimiteMs) {
    // The program and whatever it starts (the batch's compiler) end together at the limit: a
    // compiler left running would keep the output file open for the next project.
    const os::Tarefa tarefa;
    return os::ExecutaAteOLimite(sComando, iMostra, L"", static_cast<DWORD>(std::max(iLimiteMs, 0)),
                                 os::NoLimite::EncerraTarefa, &tarefa);
}

std::vector<std::wstring> LinhasDoBatch(const base::Configuracoes& configuracoes, const std::wstring& sProjeto,
                                        const std::wstring& sVersaoDelphi, const std::wstring& sSaida) {
    const std::wstring sPastaProjeto = os::ExtraiPasta(sProjeto);
    // cmd expands %NAME% even inside quotes: the paths are written so that it reads them back as they are.
    return {
        L"@chcp " + std::to_wstring(kPaginaDoBatch) + L" >nul",
        L"@" + sPastaProjeto.substr(0, 2),
        L"@cd \"" + install::LiteralDeBatch(sPastaProjeto) + L"\"",
        L"@\"" + install::LiteralDeBatch(Compilador(configuracoes, sVersaoDelphi)) + L"\" -B -A \"" + install::LiteralDeBatch(sProjeto) +
            L"\" > \"" + install::LiteralDeBatch(sSaida) + L"\" 2>&1",
    };
}

std::wstring Compilar(const base::Configuracoes& configuracoes, const std::wstring& sProjeto,
                      const std::wstring& sVersaoDelphi, int iLimiteMs) {
    const ArquivosDaCompilacao arquivos = ArquivosDaCompilacaoDoPrograma();
    const std::wstring sCompilador = Compilador(configuracoes, sVersaoDelphi);
    // The first line switches cmd to the batch's code page: every later line is read in it.
    os::GravaBatchNaPagina(arquivos.sBatch, LinhasDoBatch(configuracoes, sProjeto, sVersaoDelphi, arquivos.sSaida),
                           kPaginaDoBatch);
    // An output left behind by an earlier run would be read as this project's.
    os::ApagaArquivo(arquivos.sSaida);
    if (os::ArquivoExiste(arquivos.sSaida)) {
        os::ApagaArquivo(arquivos.sBatch);
        return TextoDaFalha(sProjeto, {},
                            L"A saída de uma compilação anterior não pôde ser apagada: " + arquivos.sSaida);
    }
    const os::FimExecucao fim = ExecutaComTempo(ComandoDoBatch(arquivos.sBatch), SW_HIDE, iLimiteMs);
    os::ApagaArquivo(arquivos.sBatch);

    std::vector<std::wstring> saida;
    std::wstring sMotivo;
    if (os::ArquivoExiste(arquivos.sSaida)) {
        try {
            saida = os::LeLinhas(arquivos.sSaida);
        } catch (const os::Exception& erro) {
            sMotivo = L"A saída do compilador não pôde ser lida: " + erro.Mensagem();
        }
        os::ApagaArquivo(arquivos.sSaida);
    }
    const bool bSaidaVazia =
        std::all_of(saida.begin(), saida.end(), [](const std::wstring& l) { return base::Apara(l).empty(); });
    if (sMotivo.empty()) sMotivo = MotivoDaFalha(fim, sCompilador, iLimiteMs, bSaidaVazia);
    if (sMotivo.empty() && !TemErroDoCompilador(saida)) return {};
    return TextoDaFalha(sProjeto, saida, sMotivo);
}

void CompilarArquivos(const base::Configuracoes& configuracoes, PainelRelease& painel, int iLimiteMs) {
    painel.TotalPassos2(static_cast<int>(ProjetosCompilacao.size()) + 1);
    painel.Passo2(L"Deletando DCU's...", -1);
    DeletaDCUeBPL(configuracoes);
    for (std::wstring_view entrada : ProjetosCompilacao) {
        const std::wstring sVersao = install::PegaCampo(std::wstring(entrada), L';', 1);
        const std::wstring sProjeto = configuracoes.sPastaFontes + install::PegaCampo(std::wstring(entrada), L';', 2);
        const std::wstring sNome = install::SubstituiSemCaixa(sProjeto, configuracoes.sPastaFontes, L"");
        painel.Passo2(L"Compilando " + sNome + L"...", -1);
        const std::wstring sFalha = Compilar(configuracoes, sProjeto, sVersao, iLimiteMs);
        if (sFalha.empty()) continue;

        painel.BalaoDeErro(L"Compilação de BPL", L"Falha ao compilar a bpl " + sNome + L"\r\n\r\n ");
        const std::wstring sArquivoFalha = ArquivosDaCompilacaoDoPrograma().sFalha;
        os::GravaLinhasSubstituindo(sArquivoFalha, os::DivideLinhas(sFalha));
        os::AbreNoShell(sArquivoFalha);
        throw os::EAbort();
    }
}

}  // namespace release
