#include "release/Instaladores.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "install/Copia.h"
#include "install/ManifestoPacote.h"
#include "install/Rotinas.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/ErroSistema.h"
#include "os/Excecoes.h"
#include "release/Arquivador.h"
#include "release/Assinatura.h"
#include "release/PlanoInstaladores.h"
#include "release/RegrasArquivador.h"

namespace release {

namespace {

const wchar_t* const kBasesComuns[] = {L"CEP.FDB", L"DADOSNPV.FDB"};

struct Locais {
    explicit Locais(const base::Configuracoes& c)
        : sfx(c.sPastaRelease + L"SFX\\"),
          instaladores(sfx + L"Instaladores\\"),
          baseVazia(c.sPastaRelease + L"Arquivos\\BaseVazia\\"),
          bases(c.sPastaBasesVazias),
          compartilhamento(c.CompartilhamentoCompilado()) {}
    std::wstring sfx, instaladores, baseVazia, bases, compartilhamento;
};

std::wstring Linha(size_t iLinha) { return L"_ConfigVersoes.ini, linha " + std::to_wstring(iLinha); }

// What the sections need on disk and in the settings, before the first one is built.
void VerificaAntesDeConstruir(PainelRelease& painel, const std::vector<SecaoInstalador>& secoes, const Locais& locais) {
    const bool algumaConstruida =
        std::any_of(secoes.begin(), secoes.end(), [](const SecaoInstalador& s) { return !s.sNome.empty(); });
    if (!algumaConstruida) return;
    for (const wchar_t* base : kBasesComuns)
        if (!os::ArquivoExiste(locais.bases + base))
            MostraErro(painel, L"Falta a base vazia comum a todos os produtos " + locais.bases + base +
                                   L".\rNenhum instalador foi criado.");
    for (const SecaoInstalador& secao : secoes) {
        if (secao.sNome.empty() || os::PastaExiste(locais.bases + secao.sProduto)) continue;
        const std::wstring onde =
            secao.iLinhaProduto ? Linha(secao.iLinhaProduto) : Linha(secao.iLinha) + L" (seção sem \"Produto=\")";
        MostraErro(painel, onde + L": o produto \"" + secao.sProduto + L"\" não tem pasta em " + locais.bases +
                               L".\rNenhum instalador foi criado.");
    }
    const bool algumaAoCompartilhamento =
        std::any_of(secoes.begin(), secoes.end(), [](const SecaoInstalador& s) { return s.bVaiAoCompartilhamento; });
    if (algumaAoCompartilhamento && locais.compartilhamento.empty())
        MostraErro(painel,
                   L"O servidor de compilação (sServidorCompilacao) não está configurado em Instalador_Orvana.ini, "
                   L"e o último instalador vai para o compartilhamento \"compilado\" desse servidor."
                   L"\rNenhum instalador foi criado.");
}

// "Arquivos\BaseVazia" with the product's databases and nothing of another product's: the old
// database files go first (the copy never replaces an existing database, and would ask about it),
// then the common ones and the product's own.
void RefazBaseVazia(PainelRelease& painel, const Locais& locais, const std::wstring& sProduto) {
    install::CriaDiretorio(locais.baseVazia);
    for (const std::wstring& nome : os::ArquivosDaPasta(locais.baseVazia, L"*.fdb")) {
        const std::wstring caminho = locais.baseVazia + nome;
        SetFileAttributesW(caminho.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!os::ApagaArquivo(caminho)) MostraErro(painel, L"Falha ao excluir " + caminho);
    }
    for (const wchar_t* base : kBasesComuns) install::CopiaArquivo(locais.bases + base, locais.baseVazia + base, L"", L"");
    install::CopiaPastaDuasVezes(locais.bases + sProduto + L"\\", locais.baseVazia, L"*.*", L"", false, L"");
}

bool MesmoConteudoProvavel(const std::wstring& sOrigem, const std::wstring& sDestino) {
    const auto horaOrigem = os::UltimaGravacao(sOrigem), horaDestino = os::UltimaGravacao(sDestino);
    return horaOrigem && horaDestino && CompareFileTime(&*horaOrigem, &*horaDestino) == 0 &&
           os::TamanhoArquivo(sOrigem) == os::TamanhoArquivo(sDestino);
}

// The installer reaches the destination whenever it differs there in size or time stamp at all. The
// copy is whole or nothing (a temporary name, then put in place), so the old file stays until the
// new one is complete; one more try after a pause, for a destination someone is reading.
void EntregaInstalador(PainelRelease& painel, const std::wstring& sInstalador, const std::wstring& sDestino) {
    if (MesmoConteudoProvavel(sInstalador, sDestino)) return;
    install::CriaDiretorio(os::ExtraiPasta(sDestino));
    for (int tentativa = 1;; ++tentativa) {
        try {
            os::CopiaArquivoSistema(sInstalador, sDestino);
            return;
        } catch (const os::EOSError& erro) {
            if (tentativa == 2)
                MostraErro(painel, L"Falha ao copiar o instalador " + sInstalador + L" para " + sDestino + L"\r" +
                                       erro.Mensagem());
        }
        install::Pausa(1000);
    }
}

// The package's manifest, written last into it: the empty databases of the section's product and
// every other file the installer packs are in place, and what the section leaves out is not listed.
void GravaManifestoDoInstalador(PainelRelease& painel, const std::wstring& sPastaRelease, const SecaoInstalador& secao) {
    try {
        const std::vector<std::wstring> soltos(std::begin(kOrigensInstalador) + 1, std::end(kOrigensInstalador));
        install::GravaManifesto(sPastaRelease, install::ArquivosDoInstalador(sPastaRelease, soltos, secao.nomesExcluidos),
                       sPastaRelease + install::kManifestoDoPacote);
    } catch (const os::Exception& erro) {
        MostraErro(painel, L"Falha ao gravar o manifesto do instalador " + secao.sNome + L"\r" + erro.Mensagem());
    }
}

void AcrescentaSemRepetir(std::vector<std::wstring>& destinos, const std::wstring& destino) {
    if (std::none_of(destinos.begin(), destinos.end(),
                     [&](const std::wstring& d) { return os::MesmoNome(d, destino); }))
        destinos.push_back(destino);
}

}  // namespace

void CriarInstaladores(const base::Configuracoes& configuracoes, PainelRelease& painel) {
    const Locais locais(configuracoes);
    std::wstring modelo;
    std::vector<SecaoInstalador> secoes;
    const std::vector<std::wstring> linhas = os::LeLinhas(configuracoes.sArquivoConfigVersoes);
    try {
        modelo = ModeloComando(ArquivadorNoComando(configuracoes.sArquivador), true);
        secoes = PlanejaInstaladores(linhas);
    } catch (const os::Exception& erro) {
        MostraErro(painel, erro.Mensagem());
    }
    VerificaAntesDeConstruir(painel, secoes, locais);
    // Signed before any installer packs them.
    AssinaProgramasDaRelease(painel, configuracoes);

    painel.TotalPassos2(static_cast<int>(secoes.size()));
    std::optional<std::wstring> produtoNaBaseVazia;
    std::vector<std::wstring> feitos;
    for (const SecaoInstalador& secao : secoes) {
        painel.Passo2(L"Criando Instalador " + secao.sNome + L"...", -1);
        if (secao.sNome.empty()) continue;
        if (produtoNaBaseVazia != secao.sProduto) {
            RefazBaseVazia(painel, locais, secao.sProduto);
            produtoNaBaseVazia = secao.sProduto;
        }
        const std::wstring instalador = locais.instaladores + secao.sNome;
        install::CriaDiretorio(locais.instaladores);
        GravaManifestoDoInstalador(painel, configuracoes.sPastaRelease, secao);
        ExecutaArquivador(
            painel,
            {ComandoInstalador(modelo, secao.sNome, secao.sExclusoes, configuracoes.sPastaRelease),
             locais.sfx + NomeBatchInstalador(secao.sNome), locais.sfx, instalador, L"o instalador " + secao.sNome});
        // Signed before any copy of it is made.
        AssinaArquivo(painel, configuracoes, instalador);
        std::vector<std::wstring> destinos;
        for (const std::wstring& destino : secao.destinos) AcrescentaSemRepetir(destinos, destino);
        if (secao.bVaiAoCompartilhamento)
            AcrescentaSemRepetir(destinos, locais.compartilhamento + secao.sProduto + L"\\" + secao.sNome);
        for (const std::wstring& destino : destinos) EntregaInstalador(painel, instalador, destino);
        feitos.push_back(instalador);
    }
    for (const std::wstring& instalador : feitos)
        if (!os::ArquivoExiste(instalador))
            MostraErro(painel, L"O instalador " + instalador + L" não está mais na pasta.");
    painel.MostraInformacao(L"Instaladores criados com sucesso.");
}

}  // namespace release
