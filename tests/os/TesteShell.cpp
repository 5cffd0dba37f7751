// The file manager shows a file in its folder; the file itself, a program here, does not run. A
// program opened as the signed-in user starts, in its folder.
#include <windows.h>

#include <gtest/gtest.h>

#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "os/Shell.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/Pedidos.h"
#include "tests/comum/VariavelAmbiente.h"

namespace {

struct Procura {
    std::wstring titulo;
    HWND achada = nullptr;
};

BOOL CALLBACK AchaJanela(HWND janela, LPARAM dados) {
    auto* procura = reinterpret_cast<Procura*>(dados);
    wchar_t titulo[MAX_PATH];
    if (IsWindowVisible(janela) && GetWindowTextW(janela, titulo, MAX_PATH) && procura->titulo == titulo) {
        procura->achada = janela;
        return FALSE;
    }
    return TRUE;
}

TEST(Shell, MostraNaPastaAbreAPastaSemExecutarOArquivo) {
    PastaTeste pasta;
    const std::wstring nomePasta = L"Pacote " + std::to_wstring(GetCurrentProcessId());
    const std::wstring programa = pasta / (nomePasta + L"\\Sistema.Exe");
    const std::wstring registro = pasta / L"executou.txt";
    ASSERT_TRUE(CreateDirectoryW((pasta / nomePasta).c_str(), nullptr));
    // A stand-in that leaves a record when it runs, as "Open" on it would make it do.
    ASSERT_TRUE(CopyFileW((os::PastaDoPrograma() + L"substituto_processo.exe").c_str(), programa.c_str(), TRUE));
    ASSERT_TRUE(SetEnvironmentVariableW(L"ORVANA_REGISTRO", registro.c_str()));

    ASSERT_TRUE(os::MostraNaPasta(programa));

    Procura procura{nomePasta};
    for (int i = 0; i < 100 && !procura.achada; ++i) {
        Sleep(100);
        EnumWindows(AchaJanela, reinterpret_cast<LPARAM>(&procura));
    }
    SetEnvironmentVariableW(L"ORVANA_REGISTRO", nullptr);
    ASSERT_NE(procura.achada, nullptr) << "nenhuma janela da pasta";
    PostMessageW(procura.achada, WM_CLOSE, 0, 0);
    EXPECT_FALSE(os::ArquivoExiste(registro));

    EXPECT_FALSE(os::MostraNaPasta(pasta / L"a\"b.txt"));
}

// Through the desktop's shell the program gets the shell's environment, not this process's: the
// stand-in records beside itself, which it does in either way of starting.
TEST(Shell, AbreComoUsuarioIniciaOProgramaEmSuaPasta) {
    PastaTeste pasta;
    const std::wstring programa = pasta / L"Sistema.exe";
    ASSERT_TRUE(
        CopyFileW((os::PastaDoPrograma() + L"substituto_instalavel.exe").c_str(), programa.c_str(), TRUE));
    VariavelAmbiente registroAoLado("ORVANA_REGISTRO_INSTALACAO", std::nullopt);

    ASSERT_TRUE(os::AbreComoUsuario(programa, pasta.Caminho()));

    std::vector<Pedido> pedidos;
    for (int i = 0; i < 100 && pedidos.empty(); ++i) {
        Sleep(100);
        pedidos = LePedidos(programa + L".registro.txt");
    }
    ASSERT_EQ(pedidos.size(), 1u) << "o programa não foi iniciado";
    EXPECT_TRUE(os::MesmoNome(pedidos[0].programa, programa));
    EXPECT_TRUE(os::MesmoNome(os::ComBarraFinal(pedidos[0].pasta), pasta.Caminho()));
}

}  // namespace
