/*
 * Test fixture for the compilation tests. The constructor empties the source, output and
 * client-share folders, then creates the installer, main and status forms, which the destructor
 * deletes in reverse order. Helper routines create the folders along a path, delete folder trees
 * with retries, and read what a substitute program recorded: the third tab-separated field of each
 * line of its "<exe>.registro.txt". For its lifetime, AberturaRegistrada points a file extension's
 * shell open command at a per-process copy of substituto_instalavel.exe, and it restores the
 * former association when destroyed. Abertos then takes the opened file names out of the recorded
 * command lines.
 */
#include "tests/publicacao/AmbienteCompilacao.h"

#include <windows.h>
#include <shellapi.h>

#include "dialogs/FmPergunta.h"
#include "dialogs/FmStatus.h"
#include "install/FmInstalador.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/PastasEspeciais.h"
#include "tests/comum/PastaTeste.h"
#include "wizard/FmPrincipal.h"

namespace {

// Deletes the form and nulls the pointer, which is taken by reference, so code that runs later
// finds no pointer to a freed form.
template <typename Form>
void Descarta(Form*& instancia) {
    delete instancia;
    instancia = nullptr;
}

// Creates every folder up to each backslash, so a file path gets its parent folders and a path
// ending in a backslash also gets the folder itself. The search starts at index 3 to skip a drive
// root; e.g. "X:\Fontes\a\b.pas" creates "X:\Fontes", then "X:\Fontes\a". Failures, including
// folders that already exist, are ignored.
void CriaPastas(const std::wstring& pasta) {
    for (size_t barra = pasta.find(L'\\', 3); barra != std::wstring::npos; barra = pasta.find(L'\\', barra + 1))
        CreateDirectoryW(pasta.substr(0, barra).c_str(), nullptr);
}

// Converts in two calls: the first, with no buffer, returns the UTF-16 length, and the second
// fills a string of that size. Empty input gives an empty string.
std::wstring Utf8ParaTexto(const std::string& bytes) {
    int tamanho = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring texto(static_cast<size_t>(tamanho), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), texto.data(), tamanho);
    return texto;
}

// The third field of each line of a stand-in's record: what it was asked.
std::vector<std::wstring> Pedidos(const std::wstring& registro) {
    std::vector<std::wstring> pedidos;
    if (!os::ArquivoExiste(registro)) return pedidos;
    const std::wstring texto = Utf8ParaTexto(LeBytes(registro));
    // Walks the text line by line. A final newline ends the loop without adding an empty entry,
    // and a missing record gives an empty list.
    for (size_t inicio = 0, fim; inicio < texto.size(); inicio = fim + 1) {
        fim = texto.find(L'\n', inicio);
        if (fim == std::wstring::npos) fim = texto.size();
        const std::wstring linha = texto.substr(inicio, fim - inicio);
        // Finds the second tab and keeps everything after it, so tabs inside the third field stay
        // in it.
        const size_t segundo = linha.find(L'\t', linha.find(L'\t') + 1);
        pedidos.push_back(linha.substr(segundo + 1));
    }
    return pedidos;
}

// Reads the key's unnamed string value into a 512-character buffer; the size is in bytes. A
// missing key, a non-string value or a value too long for the buffer each give an empty string.
std::wstring ValorPadrao(HKEY raiz, const std::wstring& chave) {
    wchar_t valor[512]{};
    DWORD tamanho = sizeof(valor);
    if (RegGetValueW(raiz, chave.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, valor, &tamanho) != ERROR_SUCCESS) return {};
    return valor;
}

// RegSetKeyValueW creates the key when it is absent; the byte count includes the terminating null.
void DefineValorPadrao(HKEY raiz, const std::wstring& chave, const std::wstring& valor) {
    RegSetKeyValueW(raiz, chave.c_str(), nullptr, REG_SZ, valor.c_str(),
                    static_cast<DWORD>((valor.size() + 1) * sizeof(wchar_t)));
}

// The file class an extension is pointed at while an AberturaRegistrada lives; its destructor
// deletes this class's whole tree.
constexpr wchar_t kClasseDeTeste[] = L"OrvanaTesteAbertura";

}  // namespace

void ApagaArvore(const std::wstring& pasta) {
    // Normalizes the path to exactly one trailing backslash and then drops it, so the folder is
    // named without one.
    std::wstring origem = os::ComBarraFinal(pasta);
    origem.pop_back();
    if (!os::PastaExiste(origem)) return;
    // pFrom must be a list ending in two nulls: c_str supplies one and this character the other.
    origem += L'\0';
    SHFILEOPSTRUCTW operacao{};
    operacao.wFunc = FO_DELETE;
    operacao.pFrom = origem.c_str();
    operacao.fFlags = FOF_NO_UI;
    // Retries a failed delete up to 30 more times, 100 ms apart (about three seconds), e.g. while
    // a process that is ending still holds files in the tree.
    for (int tentativa = 0; SHFileOperationW(&operacao) != 0 && tentativa < 30; ++tentativa) Sleep(100);
}

std::vector<std::wstring> LinhasDe(const std::wstring& arquivo) { return os::LeLinhas(arquivo); }

EstacaoCompilacao::EstacaoCompilacao() {
    // Set before the folders are cleared, because the loop below reads CompartilhamentoClientes()
    // from these same settings.
    configuracoes.sServidorCompilacao = L"srv-compilacao";
    // A missing X: drive is recorded as a non-fatal failure, and setup goes on.
    if (!os::PastaExiste(L"X:\\"))
        ADD_FAILURE() << "a unidade X: dos testes não existe (tools/estacao-compilacao.sh monta)";
    for (const std::wstring& pasta :
         {configuracoes.sPastaFontes, configuracoes.sPastaCompilado, configuracoes.CompartilhamentoClientes()})
        ApagaArvore(pasta);
    // The forms are made only after the places are empty. The status form's tray icon points into
    // the installer form, so the installer form must outlive it.
    fmInstalador = new TfmInstalador;
    FmPrincipal = new TFmPrincipal;
    FmStatus = new TFmStatus;
    FmStatus->TrayIcon = &fmInstalador->TrayIcon;
}

EstacaoCompilacao::~EstacaoCompilacao() {
    // Reverse order of creation, so the installer form, whose tray icon the status form uses, is
    // deleted last.
    Descarta(FmStatus);
    Descarta(FmPrincipal);
    Descarta(fmInstalador);
}

void EstacaoCompilacao::CriaArquivo(const std::wstring& caminho, const std::string& conteudo) {
    CriaPastas(caminho);
    GravaBytes(caminho, conteudo);
}

void EstacaoCompilacao::InstalaSubstituto(const std::wstring& substituto, const std::wstring& destino) {
    CriaPastas(destino);
    // Copies an executable that sits beside the test program to the destination, creating the
    // destination's folders first.
    os::CopiaArquivoSistema(os::PastaDoPrograma() + substituto, destino);
}

std::vector<std::wstring> EstacaoCompilacao::Chamadas(const std::wstring& substituto) {
    return Pedidos(substituto + L".registro.txt");
}

// No separator is added, so the path is right only when sPastaCompiladores ends with a backslash.
std::wstring EstacaoCompilacao::Compilador() const { return configuracoes.sPastaCompiladores + L"Dcc32_D7\\dcc32.exe"; }

// Queues one scripted answer per expected modal display. Each answer stores the dialog's copyable
// text in mensagens and closes it with mrOk. If a form other than TfmPergunta is shown,
// dynamic_cast throws std::bad_cast.
void EstacaoCompilacao::ColetaMensagens(int quantas) {
    for (int i = 0; i < quantas; ++i)
        dialogos.respostasModais.push_back([this](ui::Form& form) {
            mensagens.push_back(dynamic_cast<TfmPergunta&>(form).TextoParaCopiar());
            return ui::mrOk;
        });
}

// The former default value is read in the initializer, before anything changes it, so the
// destructor can put it back.
AberturaRegistrada::AberturaRegistrada(const std::wstring& extensao)
    : extensao_(extensao), anterior_(ValorPadrao(HKEY_CLASSES_ROOT, extensao)) {
    // A copy of its own, so that its record holds only the calls of this test.
    const std::wstring abridor =
        os::PastaTemporaria() + L"orvana_abridor_" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    // The process id in the copy's name keeps test processes that run at the same time from
    // sharing one copy and one record.
    os::CopiaArquivoSistema(os::PastaDoPrograma() + L"substituto_instalavel.exe", abridor);
    registro_ = abridor + L".registro.txt";
    // Deletes any record left by an earlier run, so Abertos sees only the calls made while this
    // object lives.
    DeleteFileW(registro_.c_str());
    DefineValorPadrao(HKEY_CLASSES_ROOT, extensao_, kClasseDeTeste);
    DefineValorPadrao(HKEY_CLASSES_ROOT, std::wstring(kClasseDeTeste) + L"\\shell\\open\\command",
                      L"\"" + abridor + L"\" \"%1\"");
}

AberturaRegistrada::~AberturaRegistrada() {
    // An empty former value, which a failed read also gives, deletes the extension key with all
    // its subkeys instead of restoring a value.
    if (anterior_.empty())
        RegDeleteTreeW(HKEY_CLASSES_ROOT, extensao_.c_str());
    else
        DefineValorPadrao(HKEY_CLASSES_ROOT, extensao_, anterior_);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kClasseDeTeste);
}

std::vector<std::wstring> AberturaRegistrada::Abertos(DWORD esperaMs) const {
    // Polls every 50 ms until the record exists or esperaMs has passed. Only the first call is
    // awaited, and if the time runs out the list comes back empty.
    for (DWORD esperado = 0; !os::ArquivoExiste(registro_) && esperado < esperaMs; esperado += 50) Sleep(50);
    std::vector<std::wstring> abertos;
    for (const std::wstring& pedido : Pedidos(registro_)) {
        // The command line ends with the quoted file: "abridor.exe" "C:\...\x.txt"
        const size_t fim = pedido.find_last_of(L'"');
        // The quote before the last one opens the file name: for "a.exe" "C:\t\x.txt" the two last
        // quotes enclose C:\t\x.txt, which is returned.
        const size_t inicio = pedido.find_last_of(L'"', fim - 1);
        abertos.push_back(pedido.substr(inicio + 1, fim - inicio - 1));
    }
    return abertos;
}
