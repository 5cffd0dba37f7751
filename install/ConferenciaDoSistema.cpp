/*
 * Checks an installation request's folders before anything is copied. Each refusal goes through
 * Recusa, which shows its message on the engine's panel and returns false, so every check ends in
 * a single return. An update needs a folder that already holds the system, plus a backup root that
 * exists. Any other request needs paths the ANSI code page can hold and a folder without an
 * installed system.
 */
#include "install/ConferenciaDoSistema.h"

#include "base/Texto.h"
#include "install/PainelMotor.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"

namespace install {

const wchar_t* const kAvisoAtualizacaoInvalida =
    L"Diretório inválido para a opção \"Atualização\"\r\nO instalador não conseguiu encontrar arquivos "
    L"\"Orv3Main.bpl\" e \"Sistema.exe\" dentro da pasta indicada.\r\nPara instalações \"Novas\" utilize a opção "
    L"\"Primeira Instalação\" ou \"Instalação de Nova Estação\"";

namespace {

const wchar_t* const kForaDaPaginaDeCodigo =
    L"\" tem caracteres que o arquivo ArqCam.ini não pode guardar na página de código deste Windows.";

// Returns false so callers can refuse with "return Recusa(...)".
bool Recusa(TipoMensagem tipo, const std::wstring& sTexto) {
    Painel().Mensagem(tipo, sTexto);
    return false;
}

}  // namespace

// Either file is enough; ComBarraFinal accepts the folder with or without its final backslash.
bool PastaTemSistema(const std::wstring& sPasta) {
    const std::wstring base = os::ComBarraFinal(sPasta);
    return os::ArquivoExiste(base + L"Orv3Main.bpl") || os::ArquivoExiste(base + L"Sistema.exe");
}

bool ConfereSistema(PedidoInstalacao& pedido) {
    const bool atualizacao = pedido.tipo == TipoDoPedido::Atualizacao;
    std::wstring& sistema = pedido.sSistema;
    if (base::EmBranco(sistema)) return Recusa(TipoMensagem::Aviso, L"Você deve informar um diretório para instalação.");
    // The appended backslash stays in the request, and every path built below relies on it.
    if (sistema.back() != L'\\') sistema += L'\\';
    if (!atualizacao) {
        // ArqCam.ini, written in the middle of the run, holds these paths in the ANSI code page: a
        // character it cannot hold would stop the run there, with the libraries and databases
        // already copied. So it is refused here, before anything is touched.
        if (!os::CabeEmAnsi(sistema))
            return Recusa(TipoMensagem::Aviso, L"O diretório de instalação \"" + sistema + kForaDaPaginaDeCodigo +
                                                   L" Escolha um diretório sem esses caracteres.");
        // Only a new workstation's request carries the database path that ArqCam.ini will hold.
        if (pedido.tipo == TipoDoPedido::NovaEstacao && !os::CabeEmAnsi(pedido.sArqCamCaminhoBanco))
            return Recusa(TipoMensagem::Aviso, L"O caminho do banco \"" + pedido.sArqCamCaminhoBanco +
                                                   kForaDaPaginaDeCodigo +
                                                   L" Informe um caminho sem esses caracteres.");
    }
    // The folder must already exist for every request type; nothing here creates it.
    if (!os::PastaExiste(sistema)) return Recusa(TipoMensagem::Aviso, L"Diretório de instalação inválido.");

    if (atualizacao) {
        if (!PastaTemSistema(sistema)) return Recusa(TipoMensagem::Aviso, kAvisoAtualizacaoInvalida);
        std::wstring& backup = pedido.sRaizBackup;
        if (base::EmBranco(backup)) {
            backup = base::Apara(sistema) + L"Backup\\";
            // Whether the folder was made is judged by the existence check that follows.
            CriaDiretorio(backup);
        }
        if (!os::PastaExiste(backup)) return Recusa(TipoMensagem::Aviso, L"Diretório de backup inválido.");
        // Runs after the existence check so that a root typed without its final backslash still
        // ends with one.
        if (backup.back() != L'\\') backup += L'\\';
        return true;
    }
    // A first installation refuses a folder that already holds the system, as a note rather than a
    // warning.
    if (PastaTemSistema(sistema))
        return Recusa(TipoMensagem::Nota,
                      L"Você deve informar um diretório que esteja vazio para a instalação inicial do Orvana3");
    return true;
}

}  // namespace install
