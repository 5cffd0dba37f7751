// Folder paths level by level, desktop shortcuts, and the field of a text on the Windows side.
#include <windows.h>
#include <shlobj.h>

#include "base/Texto.h"
#include "install/Rotinas.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Com.h"
#include "os/Shell.h"
#include "tests/install/AmbienteRotinas.h"

namespace {

using Rotinas = AmbienteRotinas;

// CriaDiretorio is expected to create every missing level in turn, to accept a doubled backslash
// or a missing final one, and to treat a folder that already exists as success, since no message
// is recorded in dialogos.
TEST_F(Rotinas, CriaDiretorioNivelANivel) {
    install::CriaDiretorio(pasta / L"Orvana\\DataBases\\Copia\\");
    EXPECT_TRUE(os::PastaExiste(pasta / L"Orvana\\DataBases\\Copia\\"));
    install::CriaDiretorio(pasta / L"Orvana\\\\NFe");  // a doubled backslash and no final one
    EXPECT_TRUE(os::PastaExiste(pasta / L"Orvana\\NFe\\"));
    install::CriaDiretorio(pasta / L"Orvana\\DataBases\\");  // already there
    EXPECT_TRUE(dialogos.mensagens.empty());
}

// The "|" makes the "Dados|2024" level fail. Expected: the level before it is created, the failure
// is reported once as an information message, and the deeper "Copia" level is never created.
TEST_F(Rotinas, CriaDiretorioInformaONivelInvalidoESegue) {
    install::CriaDiretorio(pasta / L"Orvana\\Dados|2024\\Copia\\");
    EXPECT_TRUE(os::PastaExiste(pasta / L"Orvana\\"));
    EXPECT_FALSE(os::PastaExiste(pasta / L"Orvana\\Dados|2024\\Copia\\"));
    ASSERT_EQ(dialogos.mensagens.size(), 1u);  // the level after it fails silently
    EXPECT_EQ(dialogos.mensagens[0].titulo, L"Informação");
    // The expected text joins the prefix with no space after the colon, the path up to the failing
    // level with its final backslash, a CR, and an explanation that names that level.
    EXPECT_EQ(dialogos.mensagens[0].texto,
              L"Falha ao criar diretório:" + pasta.Caminho() +
                  L"Orvana\\Dados|2024\\\rO nome \"Dados|2024\" tem caracteres que o Windows não aceita em nomes de "
                  L"pastas (< > \" | ? *).");
}

// Each test sets link to the shortcut path it expects. The process id in nome keeps runs in
// separate processes from sharing a shortcut.
class Atalho : public AmbienteRotinas {
protected:
    // Runs even when an assertion ends the test early, so a created shortcut does not stay on the
    // desktop.
    ~Atalho() override { DeleteFileW(link.c_str()); }

    // The target and working folder a saved link holds.
    static std::pair<std::wstring, std::wstring> LeLink(const std::wstring& arquivo) {
        // Declared before the interface pointers, so C++ destroys it after shellLink and
        // persistente.
        os::ApartamentoCom apartamento;
        os::ComPtr<IShellLinkW> shellLink;
        os::ComPtr<IPersistFile> persistente;
        wchar_t alvo[MAX_PATH] = L"", pasta[MAX_PATH] = L"";
        // The steps are chained with &&, so a failure skips the later calls and the buffers stay
        // empty, giving the caller two empty strings.
        if (SUCCEEDED(
                CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, shellLink.Saida())) &&
            SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, persistente.Saida())) &&
            SUCCEEDED(persistente->Load(arquivo.c_str(), STGM_READ))) {
            // SLGP_RAWPATH returns the path as stored, without expanding environment variables.
            shellLink->GetPath(alvo, MAX_PATH, nullptr, SLGP_RAWPATH);
            shellLink->GetWorkingDirectory(pasta, MAX_PATH);
        }
        return {alvo, pasta};
    }

    const std::wstring nome = L"Orvana teste " + std::to_wstring(GetCurrentProcessId());
    std::wstring link;
};

TEST_F(Atalho, CriaNaPastaEspecialEMantemOExistente) {
    link = os::PastaEspecial(CSIDL_DESKTOP) + L"\\" + nome + L".LNK";
    CriaArquivo(pasta / L"Orvana\\Sistema.exe", "MZ");
    CriaArquivo(pasta / L"Outro\\Sistema.exe", "MZ");

    install::CriaAtalho(nome, pasta / L"Orvana\\Sistema.exe", CSIDL_DESKTOP, false);
    ASSERT_TRUE(os::ArquivoExiste(link));
    auto [alvo, pastaTrabalho] = LeLink(link);
    EXPECT_TRUE(os::MesmoNome(alvo, pasta / L"Orvana\\Sistema.exe"));
    EXPECT_TRUE(os::MesmoNome(os::ComBarraFinal(pastaTrabalho), pasta / L"Orvana\\"));

    // The bytes are kept to show that a second call with another target leaves the existing link
    // unchanged.
    const std::string antes = LeBytes(link);
    install::CriaAtalho(nome, pasta / L"Outro\\Sistema.exe", CSIDL_DESKTOP, false);
    EXPECT_EQ(LeBytes(link), antes);  // left as it was, pointing at the first target
}

TEST_F(Atalho, ApagarRemoveOLink) {
    link = os::PastaEspecial(CSIDL_DESKTOPDIRECTORY) + L"\\" + nome + L".LNK";
    CriaArquivo(pasta / L"Orvana\\Sistema.exe", "MZ");
    // With the last argument true the call removes the link instead of keeping it, so no file is
    // expected afterwards.
    install::CriaAtalho(nome, pasta / L"Orvana\\Sistema.exe", CSIDL_DESKTOPDIRECTORY, true);
    EXPECT_FALSE(os::ArquivoExiste(link));
}

// Fields count from 1, so field 2 of "a;b;c" is "b". A number below 1 shows an OK-only message and
// still returns the first field.
TEST_F(Rotinas, PegaCampoAvisaSobreCampoMenorQueUm) {
    EXPECT_EQ(install::PegaCampo(L"a;b;c", L';', 2), L"b");
    EXPECT_TRUE(dialogos.exibidas.empty());
    EXPECT_EQ(install::PegaCampo(L"a;b;c", L';', 0), L"a");
    ASSERT_EQ(dialogos.exibidas.size(), 1u);
    EXPECT_EQ(dialogos.exibidas[0].texto, L"A primeira coluna deve ser de numero 1");
    EXPECT_EQ(dialogos.exibidas[0].flags, unsigned(MB_OK));
}

}  // namespace
