/*
 * Uploads the update files of the release's FTP work folder over a single FTP session.
 * EnviarArquivosFTP checks the server settings, lists the folder's plain files with
 * ArquivosDaPasta and splits them with SelecionaArquivos into files to send and files only to
 * report. It then hands one ConexaoFTP to every EnviaArquivoFTP call, so the first upload opens
 * the session and later ones reuse it. Each file goes up under a ".parcial" name, its size on the
 * server is compared with the bytes sent, and only then is it renamed. Errors other than an abort
 * become a MostraErro whose text has the password masked.
 */
#include "publicacao/EnvioFTP.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/FmStatus.h"
#include "dialogs/Mensagens.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Internet.h"
#include "ui/Dialogos.h"

namespace publicacao {

namespace {

// Held back by SelecionaArquivos and appended last under this spelling, not under the spelling the
// folder listing gave.
constexpr wchar_t kDataVersao[] = L"DataVersao.txt";
// The archiver's companions in the FTP work folder: never published.
const wchar_t* const kNuncaEnviados[] = {L"config.txt", L"Icone.ico", L"Default.SFX", L"WinRAR.exe", L"norvik.bmp"};

// The ordinary files of the folder (no sub-folders, hidden or system files), sorted by name.
std::vector<std::wstring> ArquivosDaPasta(const std::wstring& pasta) {
    std::vector<std::wstring> nomes;
    WIN32_FIND_DATAW item;
    // The pattern is the folder path plus "*", so sPastaRelease must end with a backslash;
    // FindExInfoBasic skips the short names, which are never read here.
    os::HandleBusca busca(FindFirstFileExW((pasta + L"*").c_str(), FindExInfoBasic, &item, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!busca) {
        // A folder with no entries at all yields an empty list, which the caller reports as
        // nothing to send; any other failure to list goes to LancaErroSistema.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return nomes;
        os::LancaErroSistema(pasta);
    }
    do {
        // "." and ".." carry the directory attribute, so this test drops them along with real
        // sub-folders.
        if (!(item.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            nomes.push_back(item.cFileName);
    } while (FindNextFileW(busca.get(), &item));
    // The search order depends on the file system, so the names are sorted here to give the upload
    // order by name.
    std::sort(nomes.begin(), nomes.end(), os::AntesNoNome);
    return nomes;
}

struct Selecao {
    std::vector<std::wstring> enviar;  // in the order they go up
    std::vector<std::wstring> outros;  // neither update files nor the archiver's companions
};

// Works through the sorted names. Example: {"A.exe", "B.exe", "config.txt", "DataVersao.txt",
// "notas.txt"} gives enviar {"A.exe", "B.exe", "DataVersao.txt"} and outros {"notas.txt"}, while
// config.txt is dropped without a word.
Selecao SelecionaArquivos(const std::vector<std::wstring>& nomes, const std::wstring& arquivador) {
    // The configured archiver's file name is tested together with the fixed list, before the
    // ".exe" test, so the archiver never counts as an update archive.
    auto companheiro = [&](const std::wstring& nome) {
        return os::MesmoNome(nome, arquivador) ||
               std::any_of(std::begin(kNuncaEnviados), std::end(kNuncaEnviados),
                           [&](const wchar_t* fixo) { return os::MesmoNome(nome, fixo); });
    };
    Selecao selecao;
    bool temData = false;
    for (const std::wstring& nome : nomes) {
        // The date file is tested first so that it skips the extension test, which would put it in
        // outros.
        if (os::MesmoNome(nome, kDataVersao))
            temData = true;
        else if (companheiro(nome))
            continue;
        else if (os::MesmoNome(os::ExtraiExtensao(nome), L".exe"))
            selecao.enviar.push_back(nome);
        else
            selecao.outros.push_back(nome);
    }
    // Last: the date tells the installed systems that a new version is there to fetch.
    if (temData) selecao.enviar.push_back(kDataVersao);
    return selecao;
}

// Replaces each occurrence of the password in an error text with asterisks. An empty password
// returns the text unchanged, since an empty string would be found at every position.
std::wstring SemSenha(std::wstring texto, const std::wstring& senha) {
    if (senha.empty()) return texto;
    for (size_t pos = texto.find(senha); pos != std::wstring::npos; pos = texto.find(senha, pos))
        texto.replace(pos, senha.size(), L"******");
    return texto;
}

// The one connection of an upload: made, logged in and moved to the remote folder when the first
// file goes up.
class ConexaoFTP {
public:
    // Keeps only a reference to configuracoes, so the settings must outlive the connection.
    ConexaoFTP(const base::Configuracoes& configuracoes, std::wstring senha)
        : configuracoes_(configuracoes), senha_(std::move(senha)) {}

    // The session is opened on the first call, so a connection failure reaches EnviaArquivoFTP's
    // handler like any other upload error.
    os::SessaoFTP& Sessao() {
        if (!sessao_) {
            sessao_.emplace(configuracoes_.sServidorFTP, configuracoes_.iPortaFTP, configuracoes_.sUsuarioFTP, senha_);
            sessao_->MudaPasta(configuracoes_.sPastaFTP);
        }
        return *sessao_;
    }
    const std::wstring& Senha() const { return senha_; }

private:
    const base::Configuracoes& configuracoes_;
    std::wstring senha_;
    // Empty until Sessao is first called.
    std::optional<os::SessaoFTP> sessao_;
};

void EnviaArquivoFTP(ConexaoFTP& conexao, const std::wstring& sArquivo, const std::wstring& sCaminho) {
    try {
        os::SessaoFTP& sessao = conexao.Sessao();
        const std::wstring provisorio = sArquivo + L".parcial";
        // Envia returns the bytes it sent, and Tamanho asks the server how many it kept. On a
        // mismatch the final name is never touched, so clients never see a truncated archive under
        // its real name.
        const unsigned long long enviados = sessao.Envia(sCaminho, provisorio);
        const unsigned long long recebidos = sessao.Tamanho(provisorio);
        if (recebidos != enviados)
            throw os::Exception(L"O servidor FTP guardou " + std::to_wstring(recebidos) + L" bytes de \"" + provisorio +
                                L"\", mas foram enviados " + std::to_wstring(enviados) + L".");
        try {
            sessao.Renomeia(provisorio, sArquivo);
        } catch (const os::EInternet&) {
            // Some servers refuse to rename onto an existing name: the old file goes first.
            sessao.Apaga(sArquivo);
            sessao.Renomeia(provisorio, sArquivo);
        }
    } catch (const os::EAbort&) {
        // An abort passes through untouched and ends the whole upload, rather than being reported
        // as this one file's failure.
        throw;
    } catch (const os::Exception& erro) {
        // The password is masked because messages from the session may contain it.
        MostraErro(L"Falha ao fazer Upload do arquivo " + sArquivo + L"\r" +
                   SemSenha(erro.Mensagem(), conexao.Senha()));
    }
}

}  // namespace

void EnviarArquivosFTP(const base::Configuracoes& configuracoes) {
    // Both settings are checked before the folder is read or a connection is tried.
    if (configuracoes.sServidorFTP.empty() || configuracoes.sUsuarioFTP.empty())
        MostraErro(
            L"O servidor FTP e o usuário (sServidorFTP e sUsuarioFTP) precisam estar configurados em "
            L"Instalador_Orvana.ini para o envio dos arquivos de atualização.");
    const std::wstring pasta = configuracoes.sPastaRelease + L"FTP\\";
    // ExtraiNomeArquivo cuts the configured archiver path down to its file name, because only
    // names are compared with the folder's entries.
    const Selecao selecao = SelecionaArquivos(ArquivosDaPasta(pasta), os::ExtraiNomeArquivo(configuracoes.sArquivador));
    if (selecao.enviar.empty()) MostraErro(L"Não há arquivos de atualização para enviar em " + pasta);

    // The password is read once here; no connection is made until the first file is sent.
    ConexaoFTP conexao(configuracoes, base::SenhaFTP());
    FmStatus->TotalPassos2(static_cast<int>(selecao.enviar.size()));
    for (const std::wstring& nome : selecao.enviar) {
        FmStatus->Passo2(L"Criando Arquivo FTP " + nome + L"...", -1);
        EnviaArquivoFTP(conexao, nome, pasta + nome);
    }

    // The extra files are named only after every upload has finished, one per line.
    if (!selecao.outros.empty()) {
        std::wstring lista;
        for (const std::wstring& nome : selecao.outros) lista += L"\r\n" + nome;
        ui::Aviso(L"Estes arquivos da pasta " + pasta + L" não são arquivos de atualização e não foram enviados:" +
                  lista);
    }
}

}  // namespace publicacao
