// The tab "Configurador de Versões": the table of product configurations kept in _ConfigVersoes.ini,
// and the census of the tables that hold rows in a product's empty database.
#include <algorithm>

#include "db/ClienteFirebird.h"
#include "dialogs/Mensagens.h"
#include "install/BplsEspecificas.h"
#include "release/janelas/FmInstalador.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "release/CensoBanco.h"
#include "release/janelas/ColunasConfigVersoes.h"
#include "ui/Dialogos.h"

namespace release::janelas {

namespace {

// Short names so that each row of kColunasConfig reads as the cells' alignment, then the title's
// alignment.
constexpr bool C = true, E = false;  // centred, left

}  // namespace

// The order of these entries is the grid's column order, read by IndiceColuna and
// CamposDasColunas, so moving an entry moves its column and its index. A width of 0 becomes 64
// when the grid is built.
const std::array<ColunaConfig, kQuantidadeCampos> kColunasConfig = {{
    {Campo::Descricao, L"Descrição", 234, E, E},
    {Campo::bplEspecifica, L"BPL Especifica", 99, C, E},
    {Campo::Produto, L"Produto", 106, E, E},
    {Campo::BaseVazia, L"BaseVazia", 55, C, C},
    {Campo::Firebird, L"Firebird 3060", 67, C, C},
    {Campo::Firebird_Exe, L"Firebird Exe", 60, E, E},
    {Campo::Versao_Componentes, L"Componentes", 0, C, C},
    {Campo::Versao_DLL, L"Versão DLL", 0, C, C},
    {Campo::Versao_Sistema, L"Versão Sistema", 80, C, C},
    {Campo::NFe, L"NFe", 39, C, C},
    {Campo::NFSe, L"NFSe", 38, C, C},
    {Campo::GNRE, L"GNRE", 38, C, C},
    {Campo::Cte, L"Cte", 33, C, C},
    {Campo::MDFe, L"MDFe", 45, C, C},
    {Campo::NFCe, L"NFCe", 38, C, C},
    {Campo::SAT, L"SAT", 0, E, E},
    {Campo::OrvBackup, L"OrvBackup", 62, C, C},
    {Campo::SPED, L"SPED", 0, C, C},
    {Campo::ReInf, L"SPED ReInf", 0, E, E},
    {Campo::OrvSMS, L"OrvSMS", 43, C, C},
    {Campo::Cupom, L"Cupom", 0, E, E},
    {Campo::CopiarPara1, L"CopiarPara1", 412, E, E},
    {Campo::CopiarPara2, L"CopiarPara2", 362, E, E},
    {Campo::CopiarPara3, L"CopiarPara3", 417, E, E},
}};

// The field of each column in table order, so the first is Campo::Descricao.
std::array<Campo, kQuantidadeCampos> CamposDasColunas() {
    std::array<Campo, kQuantidadeCampos> campos{};
    std::transform(kColunasConfig.begin(), kColunasConfig.end(), campos.begin(),
                   [](const ColunaConfig& coluna) { return coluna.campo; });
    return campos;
}

// A linear search; a field absent from the table gives kColunasConfig.size(), one past the last
// column.
size_t IndiceColuna(Campo campo) {
    return static_cast<size_t>(std::find_if(kColunasConfig.begin(), kColunasConfig.end(),
                                            [campo](const ColunaConfig& coluna) { return coluna.campo == campo; }) -
                               kColunasConfig.begin());
}

namespace {

// Shared by the layout: the grid gets the rest of the tab's height.
constexpr int kAlturaOpcoes = 49;  // the group box under the grid

}  // namespace

// Builds the grid's columns from the table, wires both buttons and hides the list boxes, then lays
// out once; the constructor calls it, and OnResize repeats only the layout.
void TfmInstalador::MontaConfigVersoes() {
    std::vector<ui::DBGrid::Coluna> colunas;
    for (const ColunaConfig& coluna : kColunasConfig)
        colunas.push_back({static_cast<int>(coluna.campo),
                           coluna.titulo,
                           coluna.largura ? coluna.largura : 64,
                           coluna.celulasCentradas,
                           coluna.tituloCentrado,
                           {}});
    DBGrid1.SetColunas(std::move(colunas));
    DBGrid1.SetDataSource(&FonteDBGrid1);
    BtSalvar.SetBounds(8, 14, 75, 25);
    BtSalvar.SetCaption(L"Salvar");
    BtSalvar.OnClick = [this] { BtSalvarClick(); };
    Button1.SetBounds(96, 14, 185, 25);
    Button1.SetCaption(L"Mostrar Tabelas Não Vazia");
    Button1.OnClick = [this] { Button1Click(); };
    for (ui::ListBox* oculta : {&DirectoryListBox1, &FileListBox1}) oculta->SetVisible(false);
    DispoeConfigVersoes();
}

// The grid fills the tab above the group box of the buttons.
void TfmInstalador::DispoeConfigVersoes() {
    const int largura = TsConfigVersoes.ClientWidth(), altura = TsConfigVersoes.ClientHeight();
    // std::max keeps the sizes from going negative on a tab shorter than the box; a 300-high tab
    // gives the grid 251 rows of pixels and puts the box at 251.
    DBGrid1.SetBounds(0, 0, largura, std::max(0, altura - kAlturaOpcoes));
    GBopcoes.SetBounds(0, std::max(0, altura - kAlturaOpcoes), largura, kAlturaOpcoes);
}

void TfmInstalador::CarregaConfigVersoes() {
    // The edit in progress is cancelled, not confirmed, so a reload discards what was being typed.
    DBGrid1.CancelaEdicao();
    JvMdConfiguracoes.Clear();
    JvMdConfiguracoes.SetCompartilhamento(Locais.sCompartilhamentoCompilado);
    DBGrid1.Atualiza();
    // The product drop-down lists the sub-folders of the empty-database folder; the customer
    // drop-down lists NomeCliente of each BplsEspecificas entry.
    DBGrid1.SetOpcoes(IndiceColuna(release::Campo::Produto), os::Subpastas(Locais.sPastaBasesVazias));
    std::vector<std::wstring> clientes;
    for (std::wstring_view entrada : install::BplsEspecificas) clientes.emplace_back(release::NomeCliente(entrada));
    DBGrid1.SetOpcoes(IndiceColuna(release::Campo::bplEspecifica), std::move(clientes));

    // Without the configuration file the table stays empty and only the drop-downs are filled.
    if (!os::ArquivoExiste(Locais.sArquivoConfigVersoes)) return;
    // The file is read outside the try, so an exception from reading it is not caught here; only
    // CarregaLinhas' os::Exception is shown.
    const auto linhas = os::LeLinhas(Locais.sArquivoConfigVersoes);
    try {
        release::CarregaLinhas(JvMdConfiguracoes, linhas, install::BplsEspecificas);
    } catch (const os::Exception& erro) {
        DBGrid1.Atualiza();  // the rows read so far stay
        dialogs::MostraErro(erro.Mensagem());
    }
    DBGrid1.Atualiza();
}

void TfmInstalador::BtSalvarClick() {
    DBGrid1.ConfirmaEdicao();  // what is being typed into a cell belongs to the row
    // Post, then First: the current row is stored and the cursor returns to the top before the
    // checks read all rows.
    JvMdConfiguracoes.Post();
    JvMdConfiguracoes.First();
    DBGrid1.Atualiza();
    try {
        // The first failing check stops the save: the share setting, then every cell against the
        // ANSI code page, reported by its 1-based row and its column's title.
        release::VerificaCompartilhamento(JvMdConfiguracoes.Compartilhamento());
        const auto& linhas = JvMdConfiguracoes.Linhas();
        if (const auto fora =
                release::ValorForaDaPaginaDeCodigo(linhas, CamposDasColunas(), os::CabeEmAnsi))
            throw os::Exception(L"As configurações não foram salvas: a linha " + std::to_wstring(fora->linha + 1) +
                                L", coluna \"" + kColunasConfig[IndiceColuna(fora->campo)].titulo +
                                L"\", tem um caractere que a página de código do Windows não representa: \"" +
                                linhas[fora->linha][fora->campo] + L"\".");
        // The file is written only after both checks pass.
        os::GravaLinhasSubstituindo(Locais.sArquivoConfigVersoes,
                                    release::LinhasDoArquivo(JvMdConfiguracoes.Linhas(), install::BplsEspecificas));
    } catch (const os::EAbort&) {
        throw;
    } catch (const os::Exception& erro) {
        dialogs::MostraErro(erro.Mensagem());
    }
    dialogs::MostraInformacao(L"Configurações salvas com sucesso.");
}

void TfmInstalador::Button1Click() {
    DBGrid1.ConfirmaEdicao();
    // Without a current row (RecNo below 0) the product is empty, and the path is the
    // empty-database folder itself plus a backslash.
    const std::wstring produto =
        JvMdConfiguracoes.RecNo() < 0 ? std::wstring() : JvMdConfiguracoes.Atual()[release::Campo::Produto];
    // The product's own folder: a folder "C:\Bases" and the product "Loja" give "C:\Bases\Loja\".
    const auto banco = release::BancoDoProduto(os::ComBarraFinal(Locais.sPastaBasesVazias) + produto + L"\\");
    if (!banco) {
        ui::MensagemSimples(L"Base de dados não encontrada");
        return;
    }
    // The Firebird client is loaded from the program's own folder; the password is asked only now,
    // through Locais.SenhaBanco.
    const auto& cliente = db::ClienteFirebird::Carrega(os::PastaDoPrograma());
    dialogs::MostraInformacao(release::TextoDoCenso(release::CensoTabelas(cliente, *banco, Locais.SenhaBanco())));
}

}  // namespace release::janelas
