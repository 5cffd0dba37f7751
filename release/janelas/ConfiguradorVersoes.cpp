// The engine form's tab "Configurador de Versões": the table of product configurations kept in
// _ConfigVersoes.ini, and the census of the tables that hold rows in a product's empty database.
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
#include "ui/Dialogos.h"

namespace {

constexpr int kAlturaOpcoes = 49;  // the group box under the grid

size_t IndiceColuna(release::Campo campo) {
    return static_cast<size_t>(std::find(release::kOrdemColunas.begin(), release::kOrdemColunas.end(), campo) -
                               release::kOrdemColunas.begin());
}

}  // namespace

void TfmInstalador::MontaConfigVersoes() {
    std::vector<ui::DBGrid::Coluna> colunas;
    for (release::Campo campo : release::kOrdemColunas) {
        const auto& definicao = release::Definicao(campo);
        colunas.push_back({static_cast<int>(campo),
                           definicao.titulo,
                           definicao.larguraColuna ? definicao.larguraColuna : 64,
                           definicao.celulasCentradas,
                           definicao.tituloCentrado,
                           {}});
    }
    DBGrid1.SetColunas(std::move(colunas));
    DBGrid1.SetDataSource(&JvMdConfiguracoes);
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
    DBGrid1.SetBounds(0, 0, largura, std::max(0, altura - kAlturaOpcoes));
    GBopcoes.SetBounds(0, std::max(0, altura - kAlturaOpcoes), largura, kAlturaOpcoes);
}

void TfmInstalador::CarregaConfigVersoes() {
    DBGrid1.CancelaEdicao();
    JvMdConfiguracoes.Clear();
    JvMdConfiguracoes.SetCompartilhamento(Locais.sCompartilhamentoCompilado);
    DBGrid1.Atualiza();
    DBGrid1.SetOpcoes(IndiceColuna(release::Campo::Produto), os::Subpastas(Locais.sPastaBasesVazias));
    std::vector<std::wstring> clientes;
    for (std::wstring_view entrada : BplsEspecificas) clientes.emplace_back(release::NomeCliente(entrada));
    DBGrid1.SetOpcoes(IndiceColuna(release::Campo::bplEspecifica), std::move(clientes));

    if (!os::ArquivoExiste(Locais.sArquivoConfigVersoes)) return;
    const auto linhas = os::LeLinhas(Locais.sArquivoConfigVersoes);
    try {
        release::CarregaLinhas(JvMdConfiguracoes, linhas, BplsEspecificas);
    } catch (const os::Exception& erro) {
        DBGrid1.Atualiza();  // the rows read so far stay
        MostraErro(erro.Mensagem());
    }
    DBGrid1.Atualiza();
}

void TfmInstalador::BtSalvarClick() {
    DBGrid1.ConfirmaEdicao();  // what is being typed into a cell belongs to the row
    JvMdConfiguracoes.Post();
    JvMdConfiguracoes.First();
    DBGrid1.Atualiza();
    try {
        release::VerificaCompartilhamento(JvMdConfiguracoes.Compartilhamento());
        release::VerificaPaginaDeCodigo(JvMdConfiguracoes.Linhas(), os::CabeEmAnsi);
        LsConfig.Items().Assign(release::LinhasDoArquivo(JvMdConfiguracoes.Linhas(), BplsEspecificas));
        os::GravaLinhasSubstituindo(Locais.sArquivoConfigVersoes, LsConfig.Items().Todas());
    } catch (const os::EAbort&) {
        throw;
    } catch (const os::Exception& erro) {
        MostraErro(erro.Mensagem());
    }
    MostraInformacao(L"Configurações salvas com sucesso.");
}

void TfmInstalador::Button1Click() {
    DBGrid1.ConfirmaEdicao();
    const std::wstring produto =
        JvMdConfiguracoes.RecNo() < 0 ? std::wstring() : JvMdConfiguracoes.Atual()[release::Campo::Produto];
    const auto banco = release::BancoDoProduto(os::ComBarraFinal(Locais.sPastaBasesVazias) + produto + L"\\");
    if (!banco) {
        ui::MensagemSimples(L"Base de dados não encontrada");
        return;
    }
    const auto& cliente = db::ClienteFirebird::Carrega(os::PastaDoPrograma());
    MostraInformacao(release::TextoDoCenso(release::CensoTabelas(cliente, *banco, Locais.SenhaBanco())));
}
