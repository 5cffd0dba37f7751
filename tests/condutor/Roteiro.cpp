/*
 * Drives the wizard one page at a time: it waits for the welcome page, then on each page fills in
 * what the choices ask for, takes a picture and presses Next, until Next is pressed on the summary
 * page. After that it follows the installation run until the wizard's process ends. PreenchePagina
 * picks its action by the page title, except for module pages, which it recognizes by a caption
 * that starts with kInstalarModulo. During the run, any box other than the success message is a
 * failure.
 */
#include "tests/condutor/Roteiro.h"

#include "os/Excecoes.h"

namespace condutor {

namespace {

const wchar_t* const kBemVindo = L"Bem-Vindo";
const wchar_t* const kSistema = L"Instalação Principal";
const wchar_t* const kResumo = L"Resumo";
const wchar_t* const kInstalando = L"Instalando Arquivos";

// The branches are tested in order. When marcarModulos is set, any page showing an install box is
// handled as a module page, and the title comparisons below it are skipped.
void PreenchePagina(const Condutor& condutor, const Escolhas& escolhas, const std::wstring& titulo,
                    Percurso& percurso) {
    if (titulo == kBemVindo && !escolhas.tipo.empty()) {
        condutor.Marca(escolhas.tipo, true);
    } else if (titulo == kSistema) {
        if (!escolhas.pastaSistema.empty()) condutor.Digita(kRotuloPastaSistema, escolhas.pastaSistema);
        if (escolhas.tipo == kNovaEstacao) condutor.Digita(kRotuloCaminhoBanco, escolhas.caminhoBanco);
    } else if (escolhas.marcarModulos && !condutor.LegendaQueComeca(kInstalarModulo).empty()) {
        std::wstring caixa = condutor.LegendaQueComeca(kInstalarModulo);
        // A disabled install box is left as the wizard set it.
        if (condutor.Habilitado(caixa)) condutor.Marca(caixa, true);
    } else if (titulo == kResumo) {
        percurso.resumo = condutor.TextoDoMemo();
        if (escolhas.abrirSistema && condutor.Existe(kAbrirSistema))
            condutor.Marca(kAbrirSistema, *escolhas.abrirSistema);
    }
}

// The run ends the process, after the success message when the system is not to be opened.
void AcompanhaExecucao(const Condutor& condutor, Fotografo& fotografo, DWORD limiteMs, Percurso& percurso) {
    bool paginaVista = false;
    // The loop ends only when the process ends. Opening the system, or answering the success
    // message, is what lets the process end.
    for (DWORD inicio = GetTickCount(); !condutor.Terminou(); Sleep(50)) {
        if (GetTickCount() - inicio > limiteMs) throw os::Exception(L"A instalação não terminou no tempo esperado.");
        if (!paginaVista && condutor.TituloPagina() == kInstalando) {
            paginaVista = true;
            percurso.paginas.push_back(kInstalando);
            fotografo.Tira(kInstalando);
        }
        auto caixas = CaixasAbertas(condutor.Pid(), condutor.Janela());
        // Only the first box is handled on each pass. A box whose buttons are not yet visible is
        // skipped until they show, so its text and buttons are read complete.
        if (caixas.empty() || caixas[0].botoes.empty()) continue;
        const Caixa& caixa = caixas[0];
        // The texto of the box must match kSucesso exactly, so a box with any extra label fails
        // here.
        if (caixa.texto != kSucesso)
            throw os::Exception(L"Caixa inesperada durante a instalação: \"" + caixa.titulo + L"\" " + caixa.texto);
        fotografo.Tira(L"Mensagem");
        percurso.caixas.push_back(caixa);
        condutor.Responde(caixa, L"OK");
    }
}

}  // namespace

Percurso ConduzInstalacao(const Condutor& condutor, const Escolhas& escolhas, DWORD limiteExecucaoMs) {
    Percurso percurso;
    Fotografo fotografo(condutor, escolhas.pastaTelas);
    condutor.EsperaPagina(kBemVindo);
    std::wstring titulo = kBemVindo;
    percurso.paginas.push_back(titulo);
    for (;;) {
        PreenchePagina(condutor, escolhas, titulo, percurso);
        fotografo.Tira(titulo);
        condutor.Clica(kProximo);
        // Next on the summary page starts the run and no new page follows, so the loop stops here
        // instead of waiting for one.
        if (titulo == kResumo) break;
        titulo = condutor.EsperaOutraPagina(titulo);
        percurso.paginas.push_back(titulo);
    }
    AcompanhaExecucao(condutor, fotografo, limiteExecucaoMs, percurso);
    return percurso;
}

}  // namespace condutor
