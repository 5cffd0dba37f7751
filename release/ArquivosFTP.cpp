/*
 * Builds the update archives in the release's FTP folder. Everything is checked before any file
 * changes: the version file, the archiver's command model and every folder name. It then deletes
 * the old manifest and makes one archive per sub-folder of Arquivos, signing each one as soon as
 * it exists. Next come the release programs' signatures, Default.exe and the manifest of exactly
 * the archives made. The date file is written last. GeraArquivo writes the shared config.txt right
 * before each archiver run, because every archive reads its script from that one path.
 */
#include "release/ArquivosFTP.h"

#include <windows.h>

#include <algorithm>

#include "install/ManifestoPacote.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/DataLocal.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "release/Arquivador.h"
#include "release/Assinatura.h"
#include "release/RegrasArquivador.h"

namespace release {

namespace {

// Writes the script the next archive extracts by, then runs the archiver and removes its batch file
// (a batch file left behind only when the archive failed, named in the message).
void GeraArquivo(PainelRelease& painel, const std::wstring& sPastaFTP, const std::wstring& sComando,
                 const std::wstring& sNome, const std::vector<std::wstring>& roteiro, const std::wstring& sQuem) {
    // config.txt is overwritten for every archive, so it must be written right before that
    // archive's run and never reused.
    os::GravaLinhas(sPastaFTP + L"config.txt", roteiro);
    const std::wstring batch = sPastaFTP + sNome + L".bat";
    ExecutaArquivador(painel, {sComando, batch, sPastaFTP, sPastaFTP + sNome + L".exe", sQuem});
    // This line is reached only when ExecutaArquivador returns, so the batch file survives only a
    // failed run.
    os::ApagaArquivo(batch);
}

}  // namespace

void CriarArquivosFTP(const base::Configuracoes& configuracoes, PainelRelease& painel) {
    const std::wstring& release = configuracoes.sPastaRelease;
    const std::wstring arquivos = release + L"Arquivos\\";
    const std::wstring pastaFTP = release + L"FTP\\";
    const std::wstring versao = arquivos + L"Versão.txt";

    const std::vector<std::wstring> pastas = os::Subpastas(arquivos);
    if (!os::ArquivoExiste(versao)) os::LancaErroSistema(versao, ERROR_FILE_NOT_FOUND);
    std::wstring modelo;
    try {
        // A bad archiver setting is reported before anything in the FTP folder is deleted.
        modelo = ModeloComando(ArquivadorNoComando(configuracoes.sArquivador), false);
    } catch (const os::Exception& erro) {
        MostraErro(painel, erro.Mensagem());
    }
    // Every folder name is checked before the first archive is made, so a bad name leaves the FTP
    // folder as it was.
    for (const std::wstring& pasta : pastas)
        if (!PastaSemArquivoAtualizacao(pasta) && !NomeSimples(pasta))
            MostraErro(painel,
                       L"A pasta " + arquivos + pasta +
                           L" não pode dar nome a um arquivo de atualização: use só letras "
                           L"sem acento, algarismos, \".\", \"-\" e \"_\", sem espaços.\rNenhum arquivo foi criado.");

    // A manifest of an earlier set never goes up beside archives of this one.
    ApagaAntesDeGerar(painel, pastaFTP + install::kManifestoDaAtualizacao);
    std::vector<std::wstring> feitos;
    // One step for each sub-folder, skipped ones included, plus one for Default.exe.
    painel.TotalPassos2(static_cast<int>(pastas.size()) + 1);
    for (const std::wstring& pasta : pastas) {
        if (PastaSemArquivoAtualizacao(pasta)) continue;
        painel.Passo2(L"Criando Arquivo FTP " + pasta + L"...", -1);
        GeraArquivo(painel, pastaFTP, ComandoArquivoAtualizacao(modelo, arquivos, pasta), pasta,
                    RoteiroAtualizacao(pasta), L"o arquivo de atualização " + pasta + L".exe");
        // Signed before it is added to feitos, so the manifest is only written once every archive
        // it lists has been signed.
        AssinaArquivo(painel, configuracoes, pastaFTP + pasta + L".exe");
        feitos.push_back(pasta + L".exe");
    }

    painel.Passo2(L"Criando Arquivo FTP Default...", -1);
    // Default.exe carries the version of this release, never one left from an earlier run.
    os::CopiaArquivoSistema(versao, release + L"Versao.txt");
    // Default.exe packs these programs, so they are signed before the archiver runs.
    AssinaProgramasDaRelease(painel, configuracoes);
    GeraArquivo(painel, pastaFTP, ComandoDefault(modelo, release), L"Default", RoteiroAtualizacao(L""),
                L"o arquivo de atualização Default.exe");
    AssinaArquivo(painel, configuracoes, pastaFTP + L"Default.exe");
    feitos.push_back(L"Default.exe");
    try {
        // feitos holds only this run's archives, in the order they were made, with Default.exe
        // last.
        install::GravaManifesto(pastaFTP, feitos, pastaFTP + install::kManifestoDaAtualizacao);
    } catch (const os::Exception& erro) {
        MostraErro(painel, L"Falha ao gravar o manifesto dos arquivos de atualização\r" + erro.Mensagem());
    }
    // Reached only if every step above returned, so a failed run never publishes a new date.
    os::GravaLinhasSubstituindo(pastaFTP + L"DataVersao.txt", {os::DataDeHoje()});
}

}  // namespace release
