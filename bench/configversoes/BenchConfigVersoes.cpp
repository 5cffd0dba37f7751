// Load and save of a configuration table of 200 rows on the engine form, with the tab shown: the
// load fills the grid, the save writes the file in one step. Run under Wine in Xvfb:
//   tools/bench-config-versoes.sh <build>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/Bancada.h"
#include "install/BplsEspecificas.h"
#include "release/janelas/FmInstalador.h"
#include "os/ArquivoTexto.h"
#include "os/PastasEspeciais.h"
#include "ui/LacoMensagens.h"

namespace {

constexpr int kLinhas = 200;
constexpr int kRodadas = 7;

// The lines of a table of kLinhas rows. It is built again at the final comparison and must give
// the same lines on each call.
std::vector<std::wstring> Arquivo() {
    release::TabelaConfiguracoes tabela;
    tabela.SetCompartilhamento(L"\\\\srv-build\\compilado\\Instalador Orvana3\\");
    for (int i = 0; i < kLinhas; ++i) {
        tabela.Append();
        tabela.SetText(static_cast<int>(release::Campo::Descricao), L"Configuração " + std::to_wstring(i) + L".exe");
        // Odd rows get "Orvana", even rows "Orvana Atacado"; NFe is "N" on every third row (0, 3,
        // 6...).
        tabela.SetText(static_cast<int>(release::Campo::Produto), i % 2 ? L"Orvana" : L"Orvana Atacado");
        tabela.SetText(static_cast<int>(release::Campo::NFe), i % 3 ? L"S" : L"N");
        // The customer names cycle through BplsEspecificas by row index modulo their count.
        tabela.SetText(
            static_cast<int>(release::Campo::bplEspecifica),
            std::wstring(release::NomeCliente(install::BplsEspecificas[static_cast<size_t>(i) % install::BplsEspecificas.size()])));
        tabela.SetText(static_cast<int>(release::Campo::CopiarPara2),
                       L"\\\\nas\\Instaladores\\" + std::to_wstring(i) + L".exe");
    }
    // Posted before its lines are read, as the timed save does.
    tabela.Post();
    return release::LinhasDoArquivo(tabela.Linhas(), install::BplsEspecificas);
}

}  // namespace

int wmain() {
    // A fixed folder under the temporary folder, ending with a backslash as Apaga expects.
    const std::wstring pasta = os::PastaTemporaria() + L"bench-config-versoes\\";
    CreateDirectoryW(pasta.c_str(), nullptr);
    CreateDirectoryW((pasta + L"Bases").c_str(), nullptr);
    CreateDirectoryW((pasta + L"Bases\\Orvana").c_str(), nullptr);
    const std::wstring arquivo = pasta + L"_ConfigVersoes.ini";
    os::GravaLinhas(arquivo, Arquivo());

    release::janelas::TfmInstalador form;
    form.Locais = {arquivo, pasta + L"Bases\\", L"\\\\srv-build\\compilado\\Instalador Orvana3\\", {}};
    // Shown so the grid has a window and its painting is part of the load time.
    form.Show();
    std::vector<double> cargas, gravacoes;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        cargas.push_back(Mede([&] {
            form.CarregaConfigVersoes();
            ui::ProcessaMensagens();  // the grid painted
            // UpdateWindow paints the grid's list window at once, so the measured load includes
            // the paint.
            UpdateWindow(form.DBGrid1.JanelaLista());
        }));
        gravacoes.push_back(Mede([&] {
            form.JvMdConfiguracoes.Post();
            // The whole file is replaced by the table's current lines in one write.
            os::GravaLinhasSubstituindo(arquivo,
                                        release::LinhasDoArquivo(form.JvMdConfiguracoes.Linhas(), install::BplsEspecificas));
        }));
    }
    // A round trip: after seven loads and saves the file must equal freshly built lines; otherwise
    // the exit code is 1.
    const bool igual = os::LeLinhas(arquivo) == Arquivo();
    std::printf(
        "%d linhas (%zu linhas de arquivo), mediana de %d rodadas: carga com a grade %.1f ms, gravação %.1f ms; "
        "arquivo regravado igual: %s\n",
        form.JvMdConfiguracoes.RecordCount(), Arquivo().size(), kRodadas, Mediana(cargas) * 1000,
        Mediana(gravacoes) * 1000, igual ? "sim" : "NÃO");
    Apaga(pasta);
    return igual ? 0 : 1;
}
