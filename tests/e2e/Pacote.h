#pragma once
// Installation packages for the end-to-end tests and the demonstration: every part a real package
// can hold, made of small files and of the stand-ins built beside the tests (tests/substitutos),
// which record what the installation asks of them.
#include <string>

enum class ServidorNoPacote { Nenhum, Arvore, Setup };

struct Pacote {
    // Versao_Sistema (Sistema.exe), Versao_DLL (midas.dll), Versao_Componentes, BaseVazia and the
    // side product OrvSMS.
    bool sistema = true;
    // The database server: its ready tree Firebird\ (port 3060, install_super.bat) or its setup
    // program Firebird_exe\Firebird.exe.
    ServidorNoPacote firebird = ServidorNoPacote::Arvore;
    bool modulos = true;  // the eight fiscal modules, with their dependency installers
    // A later edition brings new contents, with a later time, in the files a release changes; the
    // others stay byte for byte and time for time as in the first.
    int edicao = 1;
};

// The files that change from one edition to the next, relative to the package folder.
inline constexpr const wchar_t* kArquivosQueMudam[] = {
    L"Versao_Sistema\\Orv3Main.bpl",
    L"Versao_Componentes\\OrvComponentes.bpl",
    L"NFe\\templates\\vm50a\\Danfe\\DanfePos.rtm",
    L"NFCe\\templates\\DANFCE_CS.rtm",
};

// The folder a self-extracting installer unpacks: Instalador_Orvana.exe and ProgCenso.exe (taken
// from this program's folder) and the package "Arquivos". The folder must exist.
void MontaInstalador(const std::wstring& pasta, const Pacote& pacote);
// Only the package folder (ending with a backslash), created as needed.
void MontaPacote(const std::wstring& pastaArquivos, const Pacote& pacote);
// The contents a package file has in an edition (for the files that are not stand-ins).
std::string ConteudoNoPacote(const std::wstring& relativo, int edicao);
// The shortcut a first installation leaves on the desktop of the prefix's user.
std::wstring AtalhoNaAreaDeTrabalho();
