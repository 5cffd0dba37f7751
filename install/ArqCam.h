#pragma once
// The ERP's path file ArqCam.ini: its template and the connection paths an installation writes into
// lines 1, 5 and 11. A connection path is the server, optionally "/" and a port, ":" and the
// database file as the server sees it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace install {

// The 11 template lines of the ERP's path file ArqCam.ini.
extern const std::array<std::wstring_view, 11> kModeloArqCam;

struct CaminhosArqCam {
    std::wstring sPrincipal;  // line 1: the main database
    std::wstring sPreview;    // line 5: the report-preview database
    std::wstring sCep;        // line 11: the postal-code database
};

// The databases of a first installation, on this machine's server: sPastaSistema ends with a
// backslash, sPorta is "/3060" or empty, sBancoPrincipal is the main database's file name.
CaminhosArqCam CaminhosLocais(const std::wstring& sPastaSistema, const std::wstring& sPorta,
                              const std::wstring& sBancoPrincipal);
// A workstation whose databases live on a server: the preview and postal-code databases sit beside
// the main one, so their paths are the main path with the file name replaced (letter case ignored,
// as Windows names files). A path naming none of the main databases stays as it is in all three.
CaminhosArqCam CaminhosDoServidor(const std::wstring& sArqCamCaminhoBanco);

// The template with lines 1, 5 and 11 replaced.
std::vector<std::wstring> LinhasArqCam(std::vector<std::wstring> modelo, const CaminhosArqCam& caminhos);

// Every occurrence of sDe replaced by sPara, letters compared without regard to case.
std::wstring SubstituiSemCaixa(const std::wstring& sTexto, const std::wstring& sDe, const std::wstring& sPara);

}  // namespace install
