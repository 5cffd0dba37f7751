#include "publicacao/ArquivosFTP.h"

#include <windows.h>

#include <algorithm>

#include "dialogs/FmStatus.h"
#include "dialogs/Mensagens.h"
#include "install/ManifestoPacote.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/DataLocal.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "publicacao/Arquivador.h"
#include "publicacao/RegrasArquivador.h"

namespace publicacao {

namespace {

// Writes the script the next archive extracts by, then runs the archiver and removes its batch file
// (a batch file left behind only when the archive failed, named in the message).
void GeraArquivo(const std::wstring& sPastaFTP, const std::wstring& sComando, const std::wstring& sNome,
                 const std::vector<std::wstring>& roteiro, const std::wstring& sQuem) {
    os::GravaLinhas(sPastaFTP + L"config.txt", roteiro);
    const std::wstring batch = sPastaFTP + sNome + L".bat";
    ExecutaArquivador({sComando, batch, sPastaFTP, sPastaFTP + sNome + L".exe", sQuem});
    os::ApagaArquivo(batch);
}

}  // namespace

void CriarArquivosFTP(const base::Configuracoes& configuracoes) {
    const std::wstring& release = configuracoes.sPastaRelease;
    const std::wstring arquivos = release + L"Arquivos\\";
    const std::wstring pastaFTP = release + L"FTP\\";
    const std::wstring versao = arquivos + L"Versão.txt";

    const std::vector<std::wstring> pastas = os::Subpastas(arquivos);
    if (!os::ArquivoExiste(versao)) os::LancaErroSistema(versao, ERROR_FILE_NOT_FOUND);
    std::wstring modelo;
    try {
        modelo = ModeloComando(ArquivadorNoComando(configuracoes.sArquivador), false);
    } catch (const os::Exception& erro) {
        MostraErro(erro.Mensagem());
    }
    for (const std::wstring& pasta : pastas)
        if (!PastaSemArquivoAtualizacao(pasta) && !NomeSimples(pasta))
            MostraErro(L"A pasta " + arquivos + pasta +
                       L" não pode dar nome a um arquivo de atualização: use só letras "
                       L"sem acento, algarismos, \".\", \"-\" e \"_\", sem espaços.\rNenhum arquivo foi criado.");

    // A manifest of an earlier set never goes up beside archives of this one.
    ApagaAntesDeGerar(pastaFTP + kManifestoDaAtualizacao);
    std::vector<std::wstring> feitos;
    FmStatus->TotalPassos2(static_cast<int>(pastas.size()) + 1);
    for (const std::wstring& pasta : pastas) {
        if (PastaSemArquivoAtualizacao(pasta)) continue;
        FmStatus->Passo2(L"Criando Arquivo FTP " + pasta + L"...", -1);
        GeraArquivo(pastaFTP, ComandoArquivoAtualizacao(modelo, arquivos, pasta), pasta, RoteiroAtualizacao(pasta),
                    L"o arquivo de atualização " + pasta + L".exe");
        feitos.push_back(pasta + L".exe");
    }

    FmStatus->Passo2(L"Criando Arquivo FTP Default...", -1);
    // Default.exe carries the version of this release, never one left from an earlier run.
    os::CopiaArquivoSistema(versao, release + L"Versao.txt");
    GeraArquivo(pastaFTP, ComandoDefault(modelo, release), L"Default", RoteiroAtualizacao(L""),
                L"o arquivo de atualização Default.exe");
    feitos.push_back(L"Default.exe");
    try {
        GravaManifesto(pastaFTP, feitos, pastaFTP + kManifestoDaAtualizacao);
    } catch (const os::Exception& erro) {
        MostraErro(L"Falha ao gravar o manifesto dos arquivos de atualização\r" + erro.Mensagem());
    }
    os::GravaLinhasSubstituindo(pastaFTP + L"DataVersao.txt", {os::DataDeHoje()});
}

}  // namespace publicacao
