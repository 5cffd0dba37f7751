#include "release/EnvioFTP.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "install/ManifestoPacote.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/Internet.h"
#include "release/Assinatura.h"

namespace release {

namespace {

constexpr wchar_t kDataVersao[] = L"DataVersao.txt";
// The archiver's companions in the FTP work folder: never published.
const wchar_t* const kNuncaEnviados[] = {L"config.txt", L"Icone.ico", L"Default.SFX", L"WinRAR.exe", L"norvik.bmp"};

// The ordinary files of the folder (no sub-folders, hidden or system files), sorted by name.
std::vector<std::wstring> ArquivosDaPasta(const std::wstring& pasta) {
    std::vector<std::wstring> nomes;
    WIN32_FIND_DATAW item;
    os::HandleBusca busca(FindFirstFileExW((pasta + L"*").c_str(), FindExInfoBasic, &item, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!busca) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return nomes;
        os::LancaErroSistema(pasta);
    }
    do {
        if (!(item.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            nomes.push_back(item.cFileName);
    } while (FindNextFileW(busca.get(), &item));
    std::sort(nomes.begin(), nomes.end(), os::AntesNoNome);
    return nomes;
}

struct Selecao {
    std::vector<std::wstring> enviar;  // in the order they go up
    std::vector<std::wstring> outros;  // neither update files nor the archiver's companions
};

Selecao SelecionaArquivos(const std::vector<std::wstring>& nomes, const std::wstring& arquivador) {
    auto companheiro = [&](const std::wstring& nome) {
        return os::MesmoNome(nome, arquivador) ||
               std::any_of(std::begin(kNuncaEnviados), std::end(kNuncaEnviados),
                           [&](const wchar_t* fixo) { return os::MesmoNome(nome, fixo); });
    };
    Selecao selecao;
    bool temData = false, temManifesto = false;
    for (const std::wstring& nome : nomes) {
        if (os::MesmoNome(nome, kDataVersao))
            temData = true;
        else if (os::MesmoNome(nome, install::kManifestoDaAtualizacao))
            temManifesto = true;
        else if (companheiro(nome))
            continue;
        else if (os::MesmoNome(os::ExtraiExtensao(nome), L".exe"))
            selecao.enviar.push_back(nome);
        else
            selecao.outros.push_back(nome);
    }
    // After the archives it describes, before the date.
    if (temManifesto) selecao.enviar.push_back(install::kManifestoDaAtualizacao);
    // Last: the date tells the installed systems that a new version is there to fetch.
    if (temData) selecao.enviar.push_back(kDataVersao);
    return selecao;
}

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
    ConexaoFTP(const base::Configuracoes& configuracoes, std::wstring senha)
        : configuracoes_(configuracoes), senha_(std::move(senha)) {}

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
    std::optional<os::SessaoFTP> sessao_;
};

// Whether the server refused a rename because the new name is taken: its reply says that a name
// exists, not that one does not.
bool NomeJaExiste(const std::wstring& resposta) {
    const std::wstring texto = os::Maiusculas(resposta);
    if (texto.find(L"EXIST") == std::wstring::npos) return false;
    for (const wchar_t* negacao : {L"NOT EXIST", L"N'T EXIST", L"NÃO EXISTE", L"NAO EXISTE", L"INEXIST", L"NO SUCH"})
        if (texto.find(negacao) != std::wstring::npos) return false;
    return true;
}

// Gives the uploaded file its own name. Only a server that refuses because the name is taken gets the
// published file out of the way, and then by a rename, never a delete: it is put back if the new
// file still cannot take the name, so a failure never leaves the installed systems without it.
void PublicaComNome(os::SessaoFTP& sessao, const std::wstring& provisorio, const std::wstring& sArquivo) {
    const std::wstring intacto = L"\r\nO arquivo publicado " + sArquivo + L" não foi alterado.";
    try {
        sessao.Renomeia(provisorio, sArquivo);
        return;
    } catch (const os::EInternet& erro) {
        if (!NomeJaExiste(erro.Resposta())) throw os::Exception(erro.Mensagem() + intacto);
    }
    const std::wstring anterior = sArquivo + L".anterior";
    try {
        sessao.Renomeia(sArquivo, anterior);
    } catch (const os::EInternet& erro) {
        throw os::Exception(erro.Mensagem() + intacto);
    }
    try {
        sessao.Renomeia(provisorio, sArquivo);
    } catch (const os::EInternet& erro) {
        try {
            sessao.Renomeia(anterior, sArquivo);
        } catch (const os::EInternet&) {
            throw os::Exception(erro.Mensagem() + L"\r\nO arquivo publicado ficou no servidor como \"" + anterior +
                                L"\": devolva-lhe o nome " + sArquivo + L".");
        }
        throw os::Exception(erro.Mensagem() + intacto);
    }
    // The old version, out of the way: one the server keeps does no harm.
    sessao.Apaga(anterior);
}

void EnviaArquivoFTP(PainelRelease& painel, ConexaoFTP& conexao, const std::wstring& sArquivo,
                     const std::wstring& sCaminho) {
    const std::wstring provisorio = sArquivo + L".parcial";
    try {
        os::SessaoFTP& sessao = conexao.Sessao();
        try {
            const unsigned long long enviados = sessao.Envia(sCaminho, provisorio);
            const unsigned long long recebidos = sessao.Tamanho(provisorio);
            if (recebidos != enviados)
                throw os::Exception(L"O servidor FTP guardou " + std::to_wstring(recebidos) + L" bytes de \"" +
                                    provisorio + L"\", mas foram enviados " + std::to_wstring(enviados) + L".");
            PublicaComNome(sessao, provisorio, sArquivo);
        } catch (const os::Exception&) {
            // A failed upload leaves no part of a file on the server.
            sessao.Apaga(provisorio);
            throw;
        }
    } catch (const os::EAbort&) {
        throw;
    } catch (const os::Exception& erro) {
        MostraErro(painel, L"Falha ao fazer Upload do arquivo " + sArquivo + L"\r" +
                               SemSenha(erro.Mensagem(), conexao.Senha()));
    }
}

}  // namespace

void EnviarArquivosFTP(const base::Configuracoes& configuracoes, PainelRelease& painel) {
    if (configuracoes.sServidorFTP.empty() || configuracoes.sUsuarioFTP.empty())
        MostraErro(painel,
                   L"O servidor FTP e o usuário (sServidorFTP e sUsuarioFTP) precisam estar configurados em "
                   L"Instalador_Orvana.ini para o envio dos arquivos de atualização.");
    const std::wstring pasta = configuracoes.sPastaRelease + L"FTP\\";
    const std::vector<std::wstring> nomes = ArquivosDaPasta(pasta);
    const Selecao selecao = SelecionaArquivos(nomes, os::ExtraiNomeArquivo(configuracoes.sArquivador));
    // The bar counts the whole folder, the archiver's files too: it stops short when they are there.
    painel.TotalPassos2(static_cast<int>(nomes.size()));
    if (selecao.enviar.empty()) {
        // A release without update files goes on: there is nothing to send, and nothing to stop for.
        painel.Passo2(L"Não há arquivos de atualização para enviar em " + pasta, 0);
    } else {
        // An update file an earlier run left unsigned is signed now: none goes up without it.
        for (const std::wstring& nome : selecao.enviar)
            if (os::MesmoNome(os::ExtraiExtensao(nome), L".exe")) AssinaSeNecessario(painel, configuracoes, pasta + nome);
        ConexaoFTP conexao(configuracoes, base::SenhaFTP());
        for (const std::wstring& nome : selecao.enviar) {
            painel.Passo2(L"Criando Arquivo FTP " + nome + L"...", -1);
            EnviaArquivoFTP(painel, conexao, nome, pasta + nome);
        }
    }

    if (!selecao.outros.empty()) {
        std::wstring lista;
        for (const std::wstring& nome : selecao.outros) lista += L"\r\n" + nome;
        painel.Aviso(L"Estes arquivos da pasta " + pasta + L" não são arquivos de atualização e não foram enviados:" +
                     lista);
    }
}

}  // namespace release
