// The tray icon for real (Wine in Xvfb has a notification area): it exists only while active, its
// balloons, its mouse and menu messages; the progress bar's limits.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/comum/Bandeja.h"
#include "ui/LacoMensagens.h"
#include "ui/PopupMenu.h"
#include "ui/ProgressBar.h"
#include "ui/TrayIcon.h"

namespace {

TEST(TrayIcon, ExisteSoEnquantoAtivoEBaloesSoComEle) {
    ui::TrayIcon icone;
    icone.BalloonHint(L"T", L"antes", ui::TipoBalao::Informacao, 5000, false);
    EXPECT_FALSE(icone.UltimoBalao());  // inactive: nothing shown
    EXPECT_EQ(icone.Janela(), nullptr);

    icone.SetActive(true);
    HWND janela = icone.Janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(NaBandeja(janela));
    icone.BalloonHint(L"Título", L"Texto", ui::TipoBalao::Erro, 10000, true);
    EXPECT_EQ(icone.UltimoBalao(), (ui::Balao{L"Título", L"Texto", ui::TipoBalao::Erro, 10000}));

    icone.SetActive(false);
    EXPECT_FALSE(NaBandeja(janela));
    EXPECT_FALSE(IsWindow(janela));
    icone.BalloonHint(L"T", L"depois", ui::TipoBalao::Informacao, 5000, false);
    EXPECT_EQ(icone.UltimoBalao()->texto, L"Texto");

    // The way out of a crash reaches every active icon without the objects.
    icone.SetActive(true);
    ASSERT_TRUE(NaBandeja(icone.Janela()));
    ui::RetiraIconesDaBandeja();
    EXPECT_FALSE(NaBandeja(icone.Janela()));
}

TEST(TrayIcon, DuploCliqueEItemDoMenuChegamAosSeusHandlers) {
    ui::TrayIcon icone;
    ui::PopupMenu menu;
    ui::ItemPopup outro{&menu, L"Outro"};
    ui::ItemPopup abortar{&menu, L"Abortar"};
    icone.PopupMenu = &menu;
    int duplos = 0, abortados = 0, outros = 0;
    icone.OnDblClick = [&] { ++duplos; };
    abortar.OnClick = [&] { ++abortados; };
    outro.OnClick = [&] { ++outros; };
    icone.SetActive(true);
    ASSERT_NE(icone.Janela(), nullptr);

    // What the notification area sends for a double click, and what the menu sends for a choice.
    PostMessageW(icone.Janela(), ui::TrayIcon::kMensagemIcone, 1, WM_LBUTTONDBLCLK);
    PostMessageW(icone.Janela(), ui::TrayIcon::kMensagemIcone, 1, WM_LBUTTONUP);
    PostMessageW(icone.Janela(), WM_COMMAND, abortar.Comando(), 0);
    ui::ProcessaMensagens();
    EXPECT_EQ(duplos, 1);
    EXPECT_EQ(abortados, 1);
    EXPECT_EQ(outros, 0);
    EXPECT_NE(abortar.Comando(), outro.Comando());
}

// The menus that open while the look-out's timer runs: each one seen is counted and closed.
int menusAbertos = 0;
bool menuAberto = false;
void CALLBACK OlhaMenu(HWND, UINT, UINT_PTR, DWORD) {
    HWND menu = FindWindowW(L"#32768", nullptr);
    const bool visivel = menu && IsWindowVisible(menu);
    if (visivel && !menuAberto) {
        ++menusAbertos;
        EndMenu();
    }
    menuAberto = visivel;
}

// Lets window messages run for that long.
void DeixaRodar(DWORD iMilissegundos) {
    const ULONGLONG fim = GetTickCount64() + iMilissegundos;
    for (ULONGLONG agora; (agora = GetTickCount64()) < fim;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(fim - agora), QS_ALLINPUT);
        ui::ProcessaMensagens();
    }
}

// The one menu opens on a right click and on a left click (once the double-click time has passed
// without a second click); a double click runs its handler and opens no menu.
TEST(TrayIcon, MenuNoCliqueEsquerdoENoDireitoMasNaoNoDuplo) {
    ui::TrayIcon icone;
    ui::PopupMenu menu;
    ui::ItemPopup abortar{&menu, L"Abortar"};
    icone.PopupMenu = &menu;
    int duplos = 0;
    icone.OnDblClick = [&] { ++duplos; };
    icone.SetActive(true);
    ASSERT_NE(icone.Janela(), nullptr);
    const UINT_PTR vigia = SetTimer(nullptr, 0, 50, OlhaMenu);
    ASSERT_NE(vigia, 0u);

    struct Caso {
        const char* nome;
        std::vector<UINT> mensagens;  // what the notification area sends, in order
        int menus, duplos;
    } casos[] = {
        {"direito", {WM_RBUTTONDOWN, WM_RBUTTONUP}, 1, 0},
        {"esquerdo", {WM_LBUTTONDOWN, WM_LBUTTONUP}, 1, 0},
        {"duplo", {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, 0, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        menusAbertos = 0;
        duplos = 0;
        for (UINT mensagem : caso.mensagens) PostMessageW(icone.Janela(), ui::TrayIcon::kMensagemIcone, 1, mensagem);
        DeixaRodar(GetDoubleClickTime() + 1000);
        EXPECT_EQ(menusAbertos, caso.menus);
        EXPECT_EQ(duplos, caso.duplos);
    }
    KillTimer(nullptr, vigia);
}

TEST(ProgressBar, PosicaoFicaEntreZeroEMaximo) {
    ui::ProgressBar barra(nullptr);
    barra.SetMax(5);
    barra.SetPosition(7);
    EXPECT_EQ(barra.Position(), 5);
    barra.SetPosition(-3);
    EXPECT_EQ(barra.Position(), 0);
    barra.SetPosition(4);
    barra.SetMax(2);  // a smaller maximum pulls the position down with it
    EXPECT_EQ(barra.Position(), 2);
}

}  // namespace
