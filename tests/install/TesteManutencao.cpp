// The configuration mode's form: its frame and its one tab; the page control under it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "release/janelas/FmInstalador.h"

namespace {

// The captions of the tabs a person sees in the window.
std::vector<std::wstring> AbasNaJanela(const ui::PageControl& paginas) {
    std::vector<std::wstring> abas;
    const auto total = SendMessageW(paginas.JanelaAbas(), TCM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < total; ++i) {
        wchar_t texto[100] = L"";
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = texto;
        item.cchTextMax = 100;
        SendMessageW(paginas.JanelaAbas(), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        abas.emplace_back(texto);
    }
    return abas;
}

TEST(Manutencao, SoOConfiguradorNoFormulario) {
    release::janelas::TfmInstalador instalador;
    EXPECT_EQ(instalador.Caption(), L"Instalador");
    EXPECT_EQ(instalador.ClientWidth(), 795);
    EXPECT_EQ(instalador.ClientHeight(), 447);
    const ui::PageControl& paginas = instalador.PageControl1;
    EXPECT_EQ((std::vector<int>{paginas.Left(), paginas.Top(), paginas.Width(), paginas.Height()}),
              (std::vector<int>{0, 0, 795, 447}));
    ASSERT_EQ(paginas.Pages().size(), 1u);
    EXPECT_EQ(paginas.Pages()[0]->Caption(), L"Configurador de Versões");

    // Shown, the form is maximized, with the configuration's tab in front and the pages filling it.
    instalador.Show();
    EXPECT_TRUE(IsZoomed(instalador.Janela()));
    EXPECT_EQ(AbasNaJanela(instalador.PageControl1), std::vector<std::wstring>{L"Configurador de Versões"});
    EXPECT_EQ(instalador.PageControl1.ActivePage(), &instalador.TsConfigVersoes);
    EXPECT_EQ(instalador.PageControl1.Width(), instalador.ClientWidth());
    instalador.Hide();
}

// A person clicking a tab, and a sheet losing its tab while shown.
TEST(Manutencao, AbasDoPageControl) {
    ui::Form form;
    ui::PageControl paginas{&form};
    ui::TabSheet primeira{&paginas}, segunda{&paginas}, terceira{&paginas};
    primeira.SetCaption(L"Um");
    segunda.SetCaption(L"Dois");
    terceira.SetCaption(L"Três");
    paginas.SetBounds(0, 0, 300, 200);
    int mudancas = 0;
    paginas.OnChange = [&] { ++mudancas; };
    form.Show();
    ASSERT_TRUE(paginas.JanelaAbas());

    SendMessageW(paginas.JanelaAbas(), TCM_SETCURSEL, 2, 0);
    NMHDR aviso{paginas.JanelaAbas(), 0, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(paginas.Janela(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&aviso));
    EXPECT_EQ(paginas.ActivePage(), &terceira);
    EXPECT_EQ(mudancas, 1);
    EXPECT_TRUE(IsWindowVisible(terceira.Janela()));
    EXPECT_FALSE(IsWindowVisible(primeira.Janela()));

    terceira.SetTabVisible(false);  // the last tab: the one to its left takes its place
    EXPECT_EQ(paginas.ActivePage(), &segunda);
    segunda.SetTabVisible(false);
    EXPECT_EQ(paginas.ActivePage(), &primeira);
    paginas.SetActivePage(&segunda);  // a sheet without a tab cannot be shown
    EXPECT_EQ(paginas.ActivePage(), &primeira);
    EXPECT_EQ(AbasNaJanela(paginas), std::vector<std::wstring>{L"Um"});
    primeira.SetTabVisible(false);
    EXPECT_EQ(paginas.ActivePage(), nullptr);
    terceira.SetTabVisible(true);
    EXPECT_EQ(paginas.ActivePage(), &terceira);
    EXPECT_EQ(SendMessageW(paginas.JanelaAbas(), TCM_GETCURSEL, 0, 0), 0);
}

}  // namespace
