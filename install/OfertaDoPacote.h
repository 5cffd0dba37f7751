#pragma once
// What the package beside the program and this machine offer an installation: the parts the package
// carries, the fiscal modules with their versions against the installed ones, whether the type or the
// system folder is fixed, and what each installation type chooses by default. Read once when an
// installation opens; the wizard's pages show it, the unattended mode checks its options against it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "install/ModulosFiscais.h"
#include "install/PedidoInstalacao.h"

namespace install {

// The system folder a package offers when nothing else is known.
inline constexpr const wchar_t* kPastaPadraoDoSistema = L"C:\\Norvik\\";

struct ModuloOfertado {
    bool bNoPacote = false;         // the package carries its dependency installer
    std::wstring sVersaoPacote;     // in the package's version file
    std::wstring sVersaoInstalada;  // as the installed programs name it
};

// What one installation type chooses, and which choices a person cannot change.
struct EscolhasDoTipo {
    std::wstring sSistema;  // the system folder proposed
    bool bFirebird = false;
    bool bFirebirdFixo = false;
    struct Modulo {
        bool bInstalar = false;
        bool bInstalarFixo = false;
        // The dependencies-only box goes with the install box of an update; the other types leave it
        // as the person has it.
        std::optional<bool> bApenasDependenciasFixo;
    };
    std::array<Modulo, kModulosFiscais.size()> modulos{};
};

struct OfertaDoPacote {
    std::wstring sPacote;    // the package folder, ending with a backslash
    std::wstring sPrograma;  // the program's folder, ending with a backslash
    bool bSistema = false;   // Versao_Sistema\Sistema.exe: without it only the modules are updated
    bool bFirebird = false;  // the database server, as its files or as its setup program
    std::array<ModuloOfertado, kModulosFiscais.size()> modulos{};
    // Some module is in the package: "Somente pacotes" applies.
    bool bAlgumModulo = false;
    // The type is fixed on "Atualização": a customer's own package, or an arqcam.ini beside the
    // installer (an installed system runs from here).
    bool bTipoFixo = false;
    // A customer's own package: the notes of its Config.txt (the last customer of the table the
    // package holds), shown as the first page's notice.
    bool bEspecifica = false;
    std::vector<std::wstring> linhasEspecifica;
    // The arqcam.ini beside the program, and its lines when it could be read.
    bool bArqCamLocal = false;
    std::vector<std::wstring> linhasArqCamLocal;
    // The data repository of the installed system, when its database names one: the system folder
    // is then fixed on it.
    std::wstring sRepositorio;
    // What could not be read (the version file, the installed programs): the installation still
    // opens, those versions empty.
    std::vector<std::wstring> avisos;

    bool PastaFixa() const { return !sRepositorio.empty(); }
    // The defaults of a type (none: a package of modules only, which has no type).
    EscolhasDoTipo Escolhas(std::optional<TipoDoPedido> tipo) const;
};

// The package folder beside the program (sPrograma): "Arquivos\", as the self-extractor unpacks it.
inline std::wstring PastaDoPacote(const std::wstring& sPrograma) { return sPrograma + L"Arquivos\\"; }

// Looks at the package folder (sPacote) and at this machine from the program's folder: the version
// file, the installed programs, the customers' folders, an arqcam.ini beside the program and its
// database's repository.
OfertaDoPacote LeOfertaDoPacote(const std::wstring& sPacote, const std::wstring& sPrograma);

}  // namespace install
