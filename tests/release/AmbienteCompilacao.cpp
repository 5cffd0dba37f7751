/*
 * Test fixture and helpers for the release compilation tests. The constructor empties the source,
 * output and client-share folders and only then creates the main wizard form, which a unique
 * pointer owns. Substitute programs are checked through the records they keep beside themselves,
 * read with LePedidos. AberturaRegistrada sends a file extension's shell open command to a
 * per-process copy of substituto_instalavel.exe and restores the association when destroyed.
 * ApagaArvore retries a delete that fails and reports a folder that survives as a test failure.
 */
#include "tests/release/AmbienteCompilacao.h"

#include <windows.h>
#include <shellapi.h>

#include "dialogs/FmPergunta.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/Pedidos.h"
#include "wizard/FmPrincipal.h"

namespace {

// What a stand-in was asked, call by call.
std::vector<std::wstring> Pedidos(const std::wstring& registro) {
    std::vector<std::wstring> pedidos;
    // Keeps only the request text of each record entry, in record order.
    for (const Pedido& pedido : LePedidos(registro)) pedidos.push_back(pedido.pedido);
    return pedidos;
}

std::wstring ValorPadrao(HKEY raiz, const std::wstring& chave) {
    wchar_t valor[512]{};
    DWORD tamanho = sizeof(valor);
    // Any failure, including a value longer than the 512-character buffer, returns an empty
    // string.
    if (RegGetValueW(raiz, chave.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, valor, &tamanho) != ERROR_SUCCESS) return {};
    return valor;
}

void DefineValorPadrao(HKEY raiz, const std::wstring& chave, const std::wstring& valor) {
    // The key is created if absent; the size counts the terminating null, in bytes.
    RegSetKeyValueW(raiz, chave.c_str(), nullptr, REG_SZ, valor.c_str(),
                    static_cast<DWORD>((valor.size() + 1) * sizeof(wchar_t)));
}

constexpr wchar_t kClasseDeTeste[] = L"OrvanaTesteAbertura";

}  // namespace

void ApagaArvore(const std::wstring& pasta) {
    std::wstring origem = os::ComBarraFinal(pasta);
    // ComBarraFinal followed by pop_back leaves the path with no trailing backslash.
    origem.pop_back();
    if (!os::PastaExiste(origem)) return;
    // This character and the null from c_str end the double-null list that pFrom requires.
    origem += L'\0';
    SHFILEOPSTRUCTW operacao{};
    operacao.wFunc = FO_DELETE;
    operacao.pFrom = origem.c_str();
    operacao.fFlags = FOF_NO_UI;
    // At most 31 attempts, 100 ms apart.
    for (int tentativa = 0; SHFileOperationW(&operacao) != 0 && tentativa < 30; ++tentativa) Sleep(100);
    // What an earlier test left (a stand-in still ending holds its files) would change this one.
    if (os::PastaExiste(pasta)) ADD_FAILURE() << "não foi possível apagar " << os::ParaUtf8(pasta);
}

std::vector<std::wstring> LinhasDe(const std::wstring& arquivo) { return os::LeLinhas(arquivo); }

EstacaoCompilacao::EstacaoCompilacao() {
    // Set before the clearing loop, which reads CompartilhamentoClientes() from these settings.
    configuracoes.sServidorCompilacao = L"srv-compilacao";
    if (!os::PastaExiste(L"X:\\"))
        ADD_FAILURE() << "a unidade X: dos testes não existe (tools/estacao-compilacao.sh monta)";
    for (const std::wstring& pasta :
         {configuracoes.sPastaFontes, configuracoes.sPastaCompilado, configuracoes.CompartilhamentoClientes()})
        ApagaArvore(pasta);
    assistente_ = std::make_unique<wizard::TFmPrincipal>();
}

// Members are destroyed in reverse order of declaration: the wizard form first, then semPausas_,
// mensagens, the status window, the dialogs and the settings.
EstacaoCompilacao::~EstacaoCompilacao() = default;

void EstacaoCompilacao::CriaArquivo(const std::wstring& caminho, const std::string& conteudo) {
    GravaComPastas(caminho, conteudo);
}

std::vector<std::wstring> EstacaoCompilacao::Chamadas(const std::wstring& substituto) {
    return Pedidos(substituto + L".registro.txt");
}

std::wstring EstacaoCompilacao::Compilador() const { return configuracoes.sPastaCompiladores + L"Dcc32_D7\\dcc32.exe"; }

// Each queued answer serves one modal display: it stores the text of the TfmPergunta shown and
// closes it with mrOk. Any other form makes dynamic_cast throw std::bad_cast.
void EstacaoCompilacao::ColetaMensagens(int quantas) {
    for (int i = 0; i < quantas; ++i)
        dialogos.respostasModais.push_back([this](ui::Form& form) {
            mensagens.push_back(dynamic_cast<dialogs::TfmPergunta&>(form).TextoParaCopiar());
            return ui::mrOk;
        });
}

AberturaRegistrada::AberturaRegistrada(const std::wstring& extensao)
    : extensao_(extensao), anterior_(ValorPadrao(HKEY_CLASSES_ROOT, extensao)) {
    // A copy of its own, so that its record holds only the calls of this test.
    const std::wstring abridor =
        os::PastaTemporaria() + L"orvana_abridor_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    // A per-process copy, so parallel test processes keep separate records.
    os::CopiaArquivoSistema(os::PastaDoPrograma() + L"substituto_instalavel.exe", abridor);
    registro_ = abridor + L".registro.txt";
    // Clears an old record so that only this object's calls are read.
    DeleteFileW(registro_.c_str());
    DefineValorPadrao(HKEY_CLASSES_ROOT, extensao_, kClasseDeTeste);
    DefineValorPadrao(HKEY_CLASSES_ROOT, std::wstring(kClasseDeTeste) + L"\\shell\\open\\command",
                      L"\"" + abridor + L"\" \"%1\"");
}

AberturaRegistrada::~AberturaRegistrada() {
    // An empty former value, which a failed read also gives, removes the extension key and all its
    // subkeys.
    if (anterior_.empty())
        RegDeleteTreeW(HKEY_CLASSES_ROOT, extensao_.c_str());
    else
        DefineValorPadrao(HKEY_CLASSES_ROOT, extensao_, anterior_);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kClasseDeTeste);
}

std::vector<std::wstring> AberturaRegistrada::Abertos() const {
    // The 30-second deadline comes from the tick count, not from a sum of sleeps, so slow wake-ups
    // do not stretch it. Only the first recorded call is awaited.
    const ULONGLONG limite = GetTickCount64() + 30000;
    while (!os::ArquivoExiste(registro_) && GetTickCount64() < limite) Sleep(50);
    std::vector<std::wstring> abertos;
    for (const std::wstring& pedido : Pedidos(registro_)) {
        // The command line ends with the quoted file: "abridor.exe" "C:\...\x.txt"
        const size_t fim = pedido.find_last_of(L'"');
        // For "a.exe" "C:\t\x.txt" the last two quotes enclose C:\t\x.txt, which is returned.
        const size_t inicio = pedido.find_last_of(L'"', fim - 1);
        abertos.push_back(pedido.substr(inicio + 1, fim - inicio - 1));
    }
    return abertos;
}
