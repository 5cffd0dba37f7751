/*
 * Fills the release's two tables: the options dialog's boxes, each with its caption and whether it
 * starts checked, and the steps in run order, each with its operation and the option bits that
 * bring it. It also gives the upper bar's length.
 */
#include "release/PassosRelease.h"

namespace release {

// Entries follow the Opcao order. Only the two FTP options start unchecked.
const std::array<DefinicaoOpcao, kNumeroOpcoes> kOpcoes = {{
    {Opcao::CompilarBplEspecifica, L"Compilar BPL's Especificas", true},
    {Opcao::AtualizarCompiladoBpl, L"Atualizar C:\\Compilado\\BPLEspecifica\\", true},
    {Opcao::TesteAbertura, L"Testar Abertura das BPL's Especificas", true},
    {Opcao::Versao, L"Fazer Versão do Sistema", true},
    {Opcao::ArquivoAtualizacaoFTP, L"Criar Arquivos Atualização Via FTP", false},
    {Opcao::EnviaArquivosFTP, L"Enviar Arquivos Atualizados para FTP", false},
}};

// Only the package refresh has no option bits, so it runs in every release.
const std::array<PassoRelease, 7> kPassosRelease = {{
    {L"Compilando Bpl Especifica...", &OperacoesRelease::CompilarArquivos, Bit(Opcao::CompilarBplEspecifica)},
    {L"Atualizando Pasta do Instalador...", &OperacoesRelease::AtualizaPastaInstalador, 0},
    // The open test runs on the refreshed copies, so it brings their refresh with it.
    {L"Atualizando Pasta Compilado\\BPLEspecifica...", &OperacoesRelease::AtualizaVersaoBPLCompilado,
     Bit(Opcao::AtualizarCompiladoBpl) | Bit(Opcao::TesteAbertura)},
    {L"Testando Abertura das BPL's Especificas...", &OperacoesRelease::TestaAberturaBPLEspecifica,
     Bit(Opcao::TesteAbertura)},
    {L"Criando Arquivos FTP...", &OperacoesRelease::CriarArquivosFTP, Bit(Opcao::ArquivoAtualizacaoFTP)},
    {L"Enviando Arquivos para o FTP...", &OperacoesRelease::EnviarArquivosFTP, Bit(Opcao::EnviaArquivosFTP)},
    {L"Criando Instaladores...", &OperacoesRelease::CriarInstaladores, Bit(Opcao::Versao)},
}};

// Example: with all six options checked, the bar has 6 + 4 = 10 steps; with none checked, it has
// 4.
int TotalDePassos(const EscolhaRelease& escolha) { return escolha.Quantas() + 4; }

}  // namespace release
