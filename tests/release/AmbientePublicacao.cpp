/*
 * Builds, for each release-operation test, a release folder laid out as on the build workstation,
 * plus helpers that read back what an operation produced. The constructor writes the package
 * files, loose programs and empty databases. It also gives the SFX and FTP folders the archiver
 * and its images, gives the SFX folder its extraction script, maps a per-process build share into
 * the Wine prefix and points the settings at all of it. The destructor removes that share's server
 * folder. ConteudoDoArquivo unpacks an archive into a name-to-bytes map, and ArquivosAbaixo does
 * the same for a folder tree, so tests can compare the two.
 */
#include "tests/release/AmbientePublicacao.h"

#include <windows.h>
#include <shellapi.h>

#include <stdexcept>

#include "empacotador/ArquivosWindows.h"
#include "empacotador/Zip.h"
#include "os/ArquivoTexto.h"
#include "os/Caminhos.h"
#include "os/Handle.h"
#include "os/PastasEspeciais.h"
#include "os/Utf8.h"

namespace {

// The test program's folder, where the archiver and substitute executables are found; it is
// computed once, during static initialization.
const std::wstring kBin = os::PastaDoPrograma();

std::wstring Ambiente(const wchar_t* nome) {
    wchar_t valor[4096];
    // The call returns 0 when the variable is missing and the size it needs when the value does
    // not fit, so both cases give an empty string. Otherwise it returns the length without the
    // null.
    DWORD tamanho = GetEnvironmentVariableW(nome, valor, 4096);
    return tamanho && tamanho < 4096 ? std::wstring(valor, tamanho) : std::wstring();
}

void Copia(const std::wstring& origem, const std::wstring& destino) {
    if (!CopyFileW(origem.c_str(), destino.c_str(), FALSE))
        throw std::runtime_error("falha ao copiar um programa de teste");
}

void ApagaArvore(const std::wstring& pasta) {
    // The appended null and the one c_str adds end the double-null list that pFrom requires. There
    // is a single attempt, and its result is ignored.
    std::wstring origem = pasta + L'\0';
    SHFILEOPSTRUCTW operacao{};
    operacao.wFunc = FO_DELETE;
    operacao.pFrom = origem.c_str();
    operacao.fFlags = FOF_NO_UI;
    SHFileOperationW(&operacao);
}

}  // namespace

std::wstring DeUtf8(const std::string& texto) {
    // UTF-8 never turns into more UTF-16 units than it has bytes, so one wide character per byte
    // is enough. The string is then cut to the converted count, and a failed conversion, which
    // returns 0, leaves it empty.
    std::wstring saida(texto.size(), L'\0');
    saida.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()),
                                                         saida.data(), static_cast<int>(saida.size()))));
    return saida;
}

AmbientePublicacao::AmbientePublicacao() {
    // Every folder string ends with a backslash, so names are appended to it directly.
    release = pasta / L"Instalador Orvana\\";
    arquivos = release + L"Arquivos\\";
    sfx = release + L"SFX\\";
    ftp = release + L"FTP\\";
    bases = release + L"Base Vazia de Todos os Produtos\\";

    // Each file is written with its folders; e.g. nfe.dll holds 3000 bytes of 'n', and Versão.txt,
    // with a non-ASCII name, holds a version section.
    for (const auto& [nome, conteudo] : std::initializer_list<std::pair<std::wstring, std::string>>{
             {L"GDS32.DLL", "cliente do banco"},
             {L"Instalador_Orvana.exe", "programa instalador"},
             {L"ProgCenso.exe", "censo"},
             {L"Config.txt", "notas do cliente"},
             {L"Arquivos\\Versão.txt", "[Versao]\r\nSistema=3.1.7\r\n"},
             {L"Arquivos\\NFe\\nfe.dll", std::string(3000, 'n')},
             {L"Arquivos\\NFe\\Esquemas\\nfe.xsd", "<xsd/>"},
             {L"Arquivos\\SAT\\sat.dll", "sat versao 1"},
             {L"Arquivos\\BPL_ACME\\Orv3Main.bpl", "acme"},
             {L"Arquivos\\BPL_Beta\\Orv3Main.bpl", "beta"},
             {L"Arquivos\\Firebird\\fb.msi", "firebird"},
             {L"Arquivos\\Firebird_Exe\\fb.exe", "firebird exe"},
             {L"Arquivos\\BaseVazia\\Leia-me.txt", "bases vazias"},
             {L"Arquivos\\BaseVazia\\DadosAntigos.fdb", "base de uma versao antiga"},
             {L"Base Vazia de Todos os Produtos\\CEP.FDB", "cep"},
             {L"Base Vazia de Todos os Produtos\\DADOSNPV.FDB", "npv"},
             {L"Base Vazia de Todos os Produtos\\Comercio\\dadosadm.fdb", "adm do comercio"},
             {L"Base Vazia de Todos os Produtos\\Comercio\\DadosNfe.fdb", "nfe do comercio"},
             {L"Base Vazia de Todos os Produtos\\Servicos\\dadosadm.fdb", "adm de servicos"},
             {L"Base Vazia de Todos os Produtos\\Servicos\\DadosSefaz.fdb", "sefaz de servicos"},
             {L"Base Vazia de Todos os Produtos\\Servicos\\Antigas\\velha.fdb", "fora do pacote"},
         })
        CriaArquivo(release + nome, conteudo);
    for (const std::wstring& pastaArquivador : {sfx, ftp}) {
        CriaPastas(pastaArquivador);
        Copia(kBin + L"Empacotador.exe", pastaArquivador + L"Empacotador.exe");
        // The SFX and FTP folders each get their own archiver and images.
        CriaImagensDoAutoextraivel(pastaArquivador);
    }
    // The installers' own script: extract silently beside the installer.
    os::GravaLinhas(sfx + L"Config.txt", {L";Instalador de teste", L"Path=Orvana3", L"Silent=1", L"Overwrite=1",
                                          L"Title=Instalação Orvana3", L"Text", L"{", L"Instalação Orvana3", L"}"});

    // The build share: \\server\share is the folder dosdevices\unc\server\share of the Wine prefix.
    const std::wstring prefixo = Ambiente(L"WINEPREFIX");
    // Without WINEPREFIX the share cannot be placed, so the constructor throws.
    if (prefixo.empty()) throw std::runtime_error("WINEPREFIX não definido: rode pelos scripts de teste");
    // The process id keeps the shares of test processes that run at the same time apart.
    servidor_ = L"orvana-compilacao-" + std::to_wstring(GetCurrentProcessId());
    std::wstring unc = L"Z:" + prefixo + L"/dosdevices/unc/" + servidor_ + L"/compilado/";
    for (wchar_t& c : unc)
        if (c == L'/') c = L'\\';
    compartilhamentoLocal = unc + L"Instalador Orvana3\\";
    CriaPastas(compartilhamentoLocal);

    configuracoes.sPastaRelease = release;
    configuracoes.sArquivoConfigVersoes = sfx + L"_ConfigVersoes.ini";
    configuracoes.sPastaBasesVazias = bases;
    configuracoes.sArquivador = L"Empacotador.exe";
    // The settings get the same server name whose dosdevices folder was created above.
    configuracoes.sServidorCompilacao = servidor_;
}

AmbientePublicacao::~AmbientePublicacao() {
    ApagaArvore(compartilhamentoLocal.substr(0, compartilhamentoLocal.find(L"\\compilado\\")));
}

void AmbientePublicacao::ArquivadorQueFalha(int iCodigo) {
    // The stand-in reads "sai=N" from its own command line: its name carries it, and the blank
    // makes the batch quote the name (cmd would end an unquoted name at the "=").
    configuracoes.sArquivador = L"arquivador sai=" + std::to_wstring(iCodigo) + L".exe";
    // The settings now name this copy, so the operations run it in place of Empacotador.exe, which
    // stays in the folder.
    for (const std::wstring& pastaArquivador : {sfx, ftp})
        Copia(kBin + L"substituto_processo.exe", pastaArquivador + configuracoes.sArquivador);
}

std::map<std::wstring, std::string> ConteudoDoArquivo(const std::wstring& caminho) {
    // A destination that appends every chunk it is given, so each extracted entry ends up whole in
    // bytes.
    struct Memoria : empacotador::Destino {
        std::string bytes;
        void Grava(const void* dados, size_t tamanho) override {
            bytes.append(static_cast<const char*>(dados), tamanho);
        }
    };
    // HandleKernel owns the handle and closes it when the function returns.
    os::HandleKernel arquivo = empacotador::AbreParaLer(caminho);
    empacotador::FonteArquivo fonte(arquivo.get(), caminho);
    empacotador::LeitorZip leitor(fonte);
    std::map<std::wstring, std::string> conteudo;
    for (const empacotador::EntradaZip& entrada : leitor.Entradas()) {
        // Folder entries are skipped, so only files become keys.
        if (entrada.Pasta()) continue;
        Memoria memoria;
        leitor.Extrai(entrada, memoria);
        // Entry names are UTF-8. Forward slashes become backslashes so the keys match those of
        // ArquivosAbaixo.
        std::wstring nome = DeUtf8(entrada.nome);
        for (wchar_t& c : nome)
            if (c == L'/') c = L'\\';
        conteudo[nome] = memoria.bytes;
    }
    // "<roteiro>" cannot clash with a file entry, because Windows file names cannot contain < or
    // >. The key is present even when the comment is empty.
    conteudo[L"<roteiro>"] = leitor.Comentario();
    return conteudo;
}

// Recurses into subfolders. A missing or unreadable folder gives an empty map, and empty
// subfolders leave no key.
std::map<std::wstring, std::string> ArquivosAbaixo(const std::wstring& pasta) {
    std::map<std::wstring, std::string> itens;
    WIN32_FIND_DATAW achado{};
    os::HandleBusca busca(FindFirstFileW((os::ComBarraFinal(pasta) + L"*").c_str(), &achado));
    if (!busca) return itens;
    do {
        const std::wstring nome = achado.cFileName;
        if (nome == L"." || nome == L"..") continue;
        const std::wstring caminho = os::ComBarraFinal(pasta) + nome;
        if (achado.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Child keys get the subfolder name as a prefix; e.g. "NFe\Esquemas\nfe.xsd".
            for (auto& [relativo, bytes] : ArquivosAbaixo(caminho)) itens[nome + L"\\" + relativo] = bytes;
        } else {
            itens[nome] = LeBytes(caminho);
        }
    } while (FindNextFileW(busca.get(), &achado));
    return itens;
}
