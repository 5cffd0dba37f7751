/*
 * Builds installation package folders on disk from small generated files and copies of programs
 * from this program's folder. MontaPacote reads the Pacote switches and sends each file through a
 * Montador rooted at the package folder. MontaInstalador adds the two wizard programs and then
 * builds the package under Arquivos\. ConteudoNoPacote gives the text each generated file holds in
 * an edition, so tests can compare installed files with it. Only files listed in kArquivosQueMudam
 * get text and a write time that depend on the edition.
 */
#include "tests/e2e/Pacote.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "install/ModulosFiscais.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Caminhos.h"
#include "os/Utf8.h"
#include "tests/comum/PastaTeste.h"

namespace {

// The stand-ins, as the tests' build leaves them beside this program.
const wchar_t* const kInstalavel = L"substituto_instalavel.exe";
const wchar_t* const kMidas = L"substituto_midas.dll";
const wchar_t* const kInstalaServico = L"install_super.bat";

// What a release package holds of each fiscal module beyond its keys, in the order of
// kModulosFiscais: its setup program as release packages spell it (not always in the engine's letter
// case), and its version without the edition number.
struct ModuloNoPacote {
    const wchar_t* setup;
    const wchar_t* versao;
};

const ModuloNoPacote kModulosNoPacote[] = {
    {L"setup_NFe_dependencies.exe", L"4.0."},  {L"setup_Gnre_dependencies.exe", L"2.0."},
    {L"setup_NFCe_dependencies.exe", L"4.0."}, {L"setup_SAT_dependencies.exe", L"2.3."},
    {L"setup_NFSe_dependencies.exe", L"1.9."}, {L"setup_CTe_dependencies.exe", L"3.0."},
    {L"setup_MDFe_dependencies.exe", L"3.0."}, {L"setup_Reinf_dependencies.exe", L"1.5."},
};
// Keeps the table row for row with kModulosFiscais: adding a module without its row here fails to
// compile.
static_assert(std::size(kModulosNoPacote) == install::kModulosFiscais.size());

// Name match against kArquivosQueMudam through os::MesmoNome; both a file's text and its write
// time depend on this answer.
bool Muda(const std::wstring& relativo) {
    return std::any_of(std::begin(kArquivosQueMudam), std::end(kArquivosQueMudam),
                       [&](const wchar_t* arquivo) { return os::MesmoNome(arquivo, relativo); });
}

class Montador {
public:
    // The trailing backslash lets every relative path be appended directly.
    Montador(const std::wstring& pasta, int edicao) : pasta_(os::ComBarraFinal(pasta)), edicao_(edicao) {}

    // A small file; the ones a release changes carry the edition in their text and their time.
    void Arquivo(const std::wstring& relativo) {
        std::wstring caminho = Prepara(relativo);
        GravaBytes(caminho, ConteudoNoPacote(relativo, edicao_));
        // A changing file gets the edition in place of 1 in its write time, so edition 2's copy is
        // newer than edition 1's, while every other file keeps the first edition's time.
        DefineHoraGravacao(caminho, 2024, 3, Muda(relativo) ? edicao_ : 1, 8, 0);
    }
    // Copies the program's bytes unchanged, so tests compare an installed copy with the package
    // copy rather than with ConteudoNoPacote.
    void Substituto(const wchar_t* substituto, const std::wstring& relativo) {
        CopiaDoPrograma(substituto, pasta_ + relativo);
    }
    void Linhas(const std::wstring& relativo, const std::vector<std::wstring>& linhas) {
        os::GravaLinhas(Prepara(relativo), linhas);
    }

private:
    // Creates the file's parent folders so that deep paths such as template folders can be written
    // in any order.
    std::wstring Prepara(const std::wstring& relativo) {
        std::wstring caminho = pasta_ + relativo;
        CriaPastas(os::ExtraiPasta(caminho));
        return caminho;
    }

    std::wstring pasta_;
    int edicao_;
};

}  // namespace

// For example, "Versao_Sistema\Orv3Main.bpl" in edition 2 gives that path followed by " edicao 2"
// and CRLF, while "Versao_DLL\OrvCrypt.dll" gives only its path and CRLF in every edition.
std::string ConteudoNoPacote(const std::wstring& relativo, int edicao) {
    std::string texto = os::ParaUtf8(relativo);
    if (Muda(relativo)) texto += " edicao " + std::to_string(edicao);
    return texto + "\r\n";
}

void MontaPacote(const std::wstring& pastaArquivos, const Pacote& pacote) {
    Montador m(pastaArquivos, pacote.edicao);
    if (pacote.sistema) {
        m.Substituto(kInstalavel, L"Versao_Sistema\\Sistema.exe");
        for (const wchar_t* arquivo :
             {L"Versao_Sistema\\Orv3Main.bpl", L"Versao_Sistema\\Orv3Fin.bpl", L"Versao_Sistema\\AtuOrv3.exe",
              L"Versao_DLL\\OrvCrypt.dll", L"Versao_Componentes\\OrvComponentes.bpl", L"BaseVazia\\dadosadm.fdb",
              L"BaseVazia\\DADOSNPV.FDB", L"BaseVazia\\CEP.FDB", L"OrvSMS\\OrvAgent.exe", L"OrvSMS\\OrvMessage.exe"})
            m.Arquivo(arquivo);
        m.Substituto(kMidas, L"Versao_DLL\\midas.dll");
    }
    if (pacote.firebird == ServidorNoPacote::Arvore) {
        m.Arquivo(L"Firebird\\firebird.conf");
        m.Arquivo(L"Firebird\\bin\\fbserver.exe");
        m.Substituto(kInstalaServico, L"Firebird\\bin\\install_super.bat");
    } else if (pacote.firebird == ServidorNoPacote::Setup) {
        m.Substituto(kInstalavel, L"Firebird_exe\\Firebird.exe");
    }
    // A package without modules has no Versão.txt and no report templates.
    if (!pacote.modulos) return;
    std::vector<std::wstring> versoes{L"Orvana 3 - pacote de demonstração, edição " + std::to_wstring(pacote.edicao)};
    for (size_t i = 0; i < install::kModulosFiscais.size(); ++i) {
        const install::ModuloFiscal& modulo = install::kModulosFiscais[i];
        // The folder key is also the name stem: folder NFe gives NFe\OrvNFe.dll and
        // NFe\Schemas\leiaute_NFe.xsd.
        std::wstring pasta = std::wstring(modulo.pasta) + L"\\";
        m.Substituto(kInstalavel, pasta + kModulosNoPacote[i].setup);
        m.Arquivo(pasta + L"Orv" + modulo.pasta + L".dll");
        m.Arquivo(pasta + L"Schemas\\leiaute_" + modulo.pasta + L".xsd");
        // The version is the table's prefix followed by the edition, so "4.0." in edition 2
        // becomes "4.0.2".
        versoes.push_back(std::wstring(modulo.chaveAtual) + L": " + kModulosNoPacote[i].versao +
                          std::to_wstring(pacote.edicao));
    }
    // The report templates: the NF-e ones with no DanfePos.rtm for vm60, and the NFC-e one.
    for (const wchar_t* arquivo :
         {L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm", L"NFe\\templates\\vm50a\\Danfe\\Danfe.rtm",
          L"NFe\\templates\\vm60\\Danfe\\Danfe.rtm", L"NFCe\\templates\\DANFCE_CS.rtm"})
        m.Arquivo(arquivo);
    m.Linhas(L"Versão.txt", versoes);
}

void MontaInstalador(const std::wstring& pasta, const Pacote& pacote) {
    // The folder must already exist; only the package below it is created as needed.
    std::wstring destino = os::ComBarraFinal(pasta);
    for (const wchar_t* programa : {L"Instalador_Orvana.exe", L"ProgCenso.exe"})
        CopiaDoPrograma(programa, destino + programa);
    MontaPacote(destino + L"Arquivos\\", pacote);
}

std::wstring AtalhoNaAreaDeTrabalho() {
    wchar_t pasta[MAX_PATH];
    // Resolves the desktop of the user this process runs as, which is the folder a first
    // installation's shortcut lands in.
    SHGetFolderPathW(nullptr, CSIDL_DESKTOP, nullptr, SHGFP_TYPE_CURRENT, pasta);
    return std::wstring(pasta) + L"\\Orvana.lnk";
}
