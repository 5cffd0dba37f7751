#include "tests/e2e/Estacao.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "dialogs/FmPergunta.h"
#include "install/BplsEspecificas.h"
#include "release/janelas/FmInstalador.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "release/PastaInstalador.h"
#include "release/ProgramasCompilados.h"
#include "release/ProjetosCompilacao.h"
#include "release/ConfigVersoes.h"
#include "tests/comum/DialogosRoteirizados.h"
#include "tests/comum/PastaTeste.h"
#include "tests/e2e/Pacote.h"

namespace {

constexpr wchar_t kServidorCompilacao[] = L"srv-compilacao";
constexpr const wchar_t* kProdutosEstacao[] = {L"Comercio", L"Servicos", L"Industria"};

// A file of that size whose bytes tell it from the others (an archiver packs it as it is).
void GravaTamanho(const std::wstring& arquivo, size_t tamanho) {
    std::string conteudo = os::ParaUtf8(os::ExtraiNomeArquivo(arquivo)) + "\r\n";
    conteudo.resize(std::max(tamanho, conteudo.size()), '.');
    GravaComPastas(arquivo, conteudo);
}

void Esvazia(const std::wstring& pasta) {
    std::error_code erro;
    std::filesystem::remove_all(std::filesystem::path(os::SemBarraFinal(pasta)), erro);
    if (erro) throw std::runtime_error("não foi possível esvaziar " + os::ParaUtf8(pasta));
}

// Every project at its place in the source tree, with the options file that sends its output where
// the release expects it: programs to the output root, a customer's packages to the customer's
// folder there (named without the blanks the source folder may have). The ERP's main program
// compiles into the ERP's stand-in, which the open test runs.
void MontaFontes(const base::Configuracoes& configuracoes) {
    for (std::wstring_view entrada : release::ProjetosCompilacao) {
        const std::wstring relativo = install::PegaCampo(std::wstring(entrada), L';', 2);
        const std::wstring projeto = configuracoes.sPastaFontes + relativo;
        const bool pacote = os::MesmoNome(os::ExtraiExtensao(projeto), L".dpk");
        std::wstring saida = configuracoes.sPastaCompilado;
        if (pacote) {
            std::wstring cliente = install::PegaCampo(relativo, L'\\', 3);
            std::erase(cliente, L' ');
            saida += L"BPLEspecifica\\" + cliente;
        }
        const bool sistema = os::MesmoNome(os::ExtraiNomeArquivo(projeto), L"Sistema.dpr");
        GravaComPastas(projeto,
                       sistema ? "copia=" + os::ParaUtf8(os::PastaDoPrograma() + L"substituto_sistema.exe") + "\r\n"
                               : "compila\r\n");
        GravaComPastas(projeto.substr(0, projeto.size() - 4) + L".cfg",
                       (pacote ? "-LE\"" : "-E\"") + os::ParaUtf8(os::SemBarraFinal(saida)) + "\"\r\n");
    }
    CopiaDoPrograma(L"substituto_dcc32.exe", configuracoes.sPastaCompiladores + L"Dcc32_D7\\dcc32.exe");
}

// What an earlier release left in the compile output, including the programs no project here
// builds: the system's packages and programs, the tax-report and auxiliary programs, the coupon
// programs and every customer's packages.
void MontaCompilado(const base::Configuracoes& configuracoes, size_t tamanho) {
    const std::wstring& compilado = configuracoes.sPastaCompilado;
    for (std::wstring_view arquivo : release::ArquivosSistema)
        GravaTamanho(compilado + std::wstring(arquivo), tamanho);
    for (std::wstring_view arquivo : release::ProgramasSped)
        GravaTamanho(compilado + std::wstring(arquivo), tamanho);
    for (std::wstring_view arquivo : release::ProgramasCupom)
        GravaTamanho(compilado + std::wstring(arquivo), tamanho);
    for (std::wstring_view arquivo : release::ProgramasAuxiliares)
        GravaTamanho(compilado + std::wstring(arquivo), tamanho);
    for (std::wstring_view arquivo : install::BplsEspecificas)
        GravaTamanho(compilado + L"BPLEspecifica\\" + std::wstring(arquivo), tamanho);
}

// The release folder: the package, the loose programs, the archiver's folders and the products'
// empty databases.
void MontaRelease(const base::Configuracoes& configuracoes, size_t tamanho) {
    const std::wstring& release = configuracoes.sPastaRelease;
    MontaPacote(release + L"Arquivos\\", Pacote{});
    for (const wchar_t* programa : {L"Instalador_Orvana.exe", L"ProgCenso.exe"})
        CopiaDoPrograma(programa, release + programa);
    GravaComPastas(release + L"GDS32.DLL", "cliente do banco de dados\r\n");
    // The installers' script: extract beside the installer, then start the wizard from there.
    const std::vector<std::wstring> roteiro = {
        L";Instalador Orvana3",        L"Path=Orvana3", L"Silent=1", L"Overwrite=1", L"Title=Instalação Orvana3",
        L"Setup=Instalador_Orvana.exe"};
    os::GravaLinhas(release + L"Config.txt", roteiro);
    for (const wchar_t* pasta : {L"SFX\\", L"FTP\\"}) {
        CopiaDoPrograma(L"Empacotador.exe", release + pasta + L"Empacotador.exe");
        CriaImagensDoAutoextraivel(release + pasta);
    }
    os::GravaLinhas(release + L"SFX\\Config.txt", roteiro);

    const std::wstring& bases = configuracoes.sPastaBasesVazias;
    GravaTamanho(bases + L"CEP.FDB", tamanho);
    GravaTamanho(bases + L"DADOSNPV.FDB", tamanho);
    for (const wchar_t* produto : kProdutosEstacao)
        for (const wchar_t* base : {L"dadosadm.fdb", L"DadosSefaz.fdb", L"DadosNfe.fdb"})
            GravaTamanho(bases + produto + L"\\" + base, tamanho);
}

// The configuration table as a person fills it on the configuration tab and saves it: one row per
// installer, every part in it but for a module or two, the first row with a customer's packages.
void MontaConfigVersoes(const base::Configuracoes& configuracoes, const Estacao& estacao) {
    // The tab's messages are read and answered "Ok": its success message, or what it refused.
    DialogosRoteirizados dialogos;
    std::vector<std::wstring> mensagens;
    for (int i = 0; i < 4; ++i)
        dialogos.respostasModais.push_back([&](ui::Form& form) {
            mensagens.push_back(dynamic_cast<dialogs::TfmPergunta&>(form).TextoParaCopiar());
            return ui::mrOk;
        });
    release::janelas::TfmInstalador configurador;
    configurador.Locais = {configuracoes.sArquivoConfigVersoes, configuracoes.sPastaBasesVazias,
                           configuracoes.CompartilhamentoCompilado(), nullptr};
    configurador.CarregaConfigVersoes();
    release::TabelaConfiguracoes& tabela = configurador.JvMdConfiguracoes;
    using release::Campo;
    for (int linha = 0; linha < estacao.instaladores; ++linha) {
        tabela.Append();
        auto digita = [&](Campo campo, const std::wstring& texto) { tabela.SetText(static_cast<int>(campo), texto); };
        digita(Campo::Descricao, NomeInstalador(linha));
        digita(Campo::Produto, ProdutoInstalador(linha));
        for (Campo parte :
             {Campo::BaseVazia, Campo::Versao_Componentes, Campo::Versao_DLL, Campo::Versao_Sistema, Campo::Firebird,
              Campo::Firebird_Exe, Campo::Cte, Campo::MDFe, Campo::NFe, Campo::NFSe, Campo::NFCe, Campo::SAT,
              Campo::GNRE, Campo::OrvBackup, Campo::SPED, Campo::ReInf, Campo::OrvSMS, Campo::Cupom})
            digita(parte, L"S");
        digita(linha % 2 ? Campo::ReInf : Campo::SAT, L"N");
        digita(Campo::CopiarPara2, estacao.pastaDistribuicao + NomeInstalador(linha));
        if (linha == 0) digita(Campo::bplEspecifica, std::wstring(release::NomeCliente(install::BplsEspecificas[0])));
        tabela.Post();
    }
    try {
        configurador.BtSalvarClick();
    } catch (const os::EAbort&) {
    }
    if (mensagens.empty() || mensagens.back() != L"Configurações salvas com sucesso.")
        throw std::runtime_error("a aba de configuração não salvou _ConfigVersoes.ini: " +
                                 os::ParaUtf8(mensagens.empty() ? L"(nenhuma mensagem)" : mensagens.back()));
}

}  // namespace

std::wstring ProdutoInstalador(int linha) { return kProdutosEstacao[linha % std::size(kProdutosEstacao)]; }

std::wstring NomeInstalador(int linha) {
    return L"Orvana_" + ProdutoInstalador(linha) + L"_" + std::to_wstring(linha + 1) + L".exe";
}

void DesmontaEstacao(const base::Configuracoes& configuracoes) {
    for (const std::wstring& pasta :
         {configuracoes.sPastaFontes, configuracoes.sPastaCompilado, configuracoes.CompartilhamentoCompilado()})
        Esvazia(pasta);
}

base::Configuracoes MontaEstacao(const Estacao& estacao) {
    const std::wstring ferramenta = os::ComBarraFinal(estacao.pastaFerramenta);
    const std::vector<std::wstring> ajustes = {
        L"[Configuracoes]",
        std::wstring(L"sServidorCompilacao=") + kServidorCompilacao,
        L"sServidorFTP=" + estacao.servidorFTP,
        L"iPortaFTP=" + std::to_wstring(estacao.portaFTP),
        L"sUsuarioFTP=" + estacao.usuarioFTP,
        L"sPastaFTP=/",
        L"sArquivador=Empacotador.exe",
    };
    const base::Configuracoes configuracoes = base::InterpretaConfiguracoes(ajustes);
    DesmontaEstacao(configuracoes);
    Esvazia(estacao.pastaDistribuicao);
    for (const std::wstring& pasta : {estacao.pastaDistribuicao, configuracoes.CompartilhamentoCompilado(), ferramenta})
        CriaPastas(pasta);

    MontaFontes(configuracoes);
    MontaCompilado(configuracoes, estacao.bytesPorArquivo);
    MontaRelease(configuracoes, estacao.bytesPorArquivo);
    MontaConfigVersoes(configuracoes, estacao);
    os::GravaLinhas(ferramenta + L"Instalador_Orvana.ini", ajustes);
    CopiaDoPrograma(L"Instalador_Orvana.exe", ferramenta + L"Instalador_Orvana.exe");
    return configuracoes;
}
