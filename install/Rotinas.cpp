// Folders, shortcuts, fields and the fixed pauses of the copy routines.
#include "install/Rotinas.h"

#include <windows.h>

#include <string_view>
#include <utility>

#include "base/Texto.h"
#include "install/Diario.h"
#include "install/PainelMotor.h"
#include "install/RegrasCopia.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/Shell.h"

namespace install {

namespace {

// The window keeps answering while a copy waits (repaints, Cancel): pending messages run during the
// pause, not only after it.
void PausaAtendendoJanelas(unsigned iMilissegundos) {
    const ULONGLONG fim = GetTickCount64() + iMilissegundos;
    for (ULONGLONG agora = GetTickCount64(); agora < fim; agora = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(fim - agora), QS_ALLINPUT);
        Painel().Prossegue();
    }
}

std::function<void(unsigned)>& PausaAtual() {
    static std::function<void(unsigned)> pausa = PausaAtendendoJanelas;
    return pausa;
}

// One level of a folder path. A name Windows cannot hold (a typing slip in a folder the user gave)
// is an error worth a message; any other failure (the level exists, a drive root, the "\\" of a
// network path, a missing drive) is passed over: the next level shows whether the path is usable.
void CriaNivel(const std::wstring& caminho, const std::wstring& nivel) {
    for (wchar_t c : nivel) {
        if (c < L' ' || std::wstring_view(L"<>\"|?*").find(c) != std::wstring_view::npos)
            throw os::Exception(L"O nome \"" + nivel.substr(0, nivel.size() - (nivel.back() == L'\\')) +
                                L"\" tem caracteres que o Windows não aceita em nomes de pastas (< > \" | ? *).");
    }
    os::CriaPasta(caminho);
}

}  // namespace

void Pausa(unsigned iMilissegundos) { PausaAtual()(iMilissegundos); }

TrocaPausa::TrocaPausa(std::function<void(unsigned)> pausa)
    : anterior_(std::exchange(PausaAtual(), std::move(pausa))) {}
TrocaPausa::~TrocaPausa() { PausaAtual() = std::move(anterior_); }

void CriaDiretorio(const std::wstring& sPasta) {
    // Every file copy asks for its folder: when the whole path is there, one look is enough.
    if (os::PastaExiste(sPasta)) return;
    std::wstring caminho;
    for (const std::wstring& nivel : NiveisDoCaminho(sPasta)) {
        caminho += nivel;
        try {
            install::AnotaAntesDeCriarPasta(caminho);
            CriaNivel(caminho, nivel);
        } catch (const os::Exception& erro) {
            Painel().Mensagem(TipoMensagem::Informacao,
                              L"Falha ao criar diretório:" + caminho + L"\r" + erro.Mensagem());
        }
    }
}

void CriaAtalho(const std::wstring& sNome, const std::wstring& sAlvo, int iPastaEspecial, bool bApagar) {
    const std::wstring link = os::PastaEspecial(iPastaEspecial) + L"\\" + sNome + L".LNK";
    // An existing shortcut is kept as it is, even when it points elsewhere.
    if (!os::ArquivoExiste(link)) os::SalvaAtalho(link, sAlvo);
    if (bApagar) os::ApagaArquivo(os::Maiusculas(link));
}

std::wstring PegaCampo(const std::wstring& sTexto, wchar_t cSeparador, int iCampo) {
    if (iCampo <= 0) Painel().Mensagem(TipoMensagem::Simples, L"A primeira coluna deve ser de numero 1");
    return base::CampoDoTexto(sTexto, cSeparador, iCampo);
}

}  // namespace install
