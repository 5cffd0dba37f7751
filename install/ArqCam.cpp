/*
 * Builds the lines of the ArqCam.ini path file from its template. The three connection paths come
 * either from this machine's system folder, for a first installation, or from the main database
 * path on a server. In the server case, SubstituiSemCaixa swaps file names to derive the preview
 * and postal-code paths. LinhasArqCam then copies the template with those paths at indices 0, 4
 * and 10.
 */
#include "install/ArqCam.h"

#include "install/RegrasCopia.h"
#include "os/Caminhos.h"

namespace install {

// Indices 0, 4 and 10 are overwritten by LinhasArqCam; every other line is written as it stands.
const std::array<std::wstring_view, 11> kModeloArqCam = {
    L"C:\\Norvik\\databases\\dadosadm.fdb",
    L"[Ultimo_Usuario_Conectado]",
    L"SYSDBA",
    L"[Banco_Dados_NorvikPreview]",
    L"C:\\Orvana\\databases\\dadosNPV.fdb",
    L"[Modo_Abertura_NorvikPreview]",
    L"False",
    L"",
    L"",
    L"[Banco_Dados_CEP]",
    L"C:\\Orvana\\databases\\CEP.fdb",
};

std::wstring SubstituiSemCaixa(const std::wstring& sTexto, const std::wstring& sDe, const std::wstring& sPara) {
    // An empty sDe would match at every position without advancing, so the text comes back
    // unchanged.
    if (sDe.empty()) return sTexto;
    // Upper-casing maps one character to one, so positions in the copy are positions in the text.
    const std::wstring texto = os::MaiusculasDeNome(sTexto), procurado = os::MaiusculasDeNome(sDe);
    std::wstring resultado;
    size_t inicio = 0;
    // The search resumes past each match, so sPara is never searched again. Text outside the
    // matches keeps its own case. Example: "DadosAdm.fdb" replaced by "dadosnpv.fdb" in
    // "srv:C:\DB\DadosAdm.fdb" gives "srv:C:\DB\dadosnpv.fdb".
    for (size_t achado; (achado = texto.find(procurado, inicio)) != std::wstring::npos; inicio = achado + sDe.size())
        resultado += sTexto.substr(inicio, achado - inicio) + sPara;
    return resultado + sTexto.substr(inicio);
}

CaminhosArqCam CaminhosLocais(const std::wstring& sPastaSistema, const std::wstring& sPorta,
                              const std::wstring& sBancoPrincipal) {
    // Example: "C:\Sys\" with port "/3060" gives "Localhost/3060:C:\Sys\databases\".
    const std::wstring bases = L"Localhost" + sPorta + L":" + sPastaSistema + L"databases\\";
    return {bases + sBancoPrincipal, bases + L"dadosnpv.fdb", bases + L"CEP.fdb"};
}

CaminhosArqCam CaminhosDoServidor(const std::wstring& sArqCamCaminhoBanco) {
    std::wstring preview = sArqCamCaminhoBanco;
    for (const wchar_t* principal : {L"dadosSefaz.fdb", L"dadosadm.fdb", L"dadosNfe.fdb"})
        preview = SubstituiSemCaixa(preview, principal, L"dadosnpv.fdb");
    // The postal-code path is derived from the preview path, so any of the three main names leads
    // to CEP.fdb. Example: "srv:D:\db\dadosNfe.fdb" gives "srv:D:\db\dadosnpv.fdb" and then
    // "srv:D:\db\CEP.fdb".
    return {sArqCamCaminhoBanco, preview, SubstituiSemCaixa(preview, L"dadosnpv.fdb", L"CEP.fdb")};
}

std::vector<std::wstring> LinhasArqCam(std::vector<std::wstring> modelo, const CaminhosArqCam& caminhos) {
    // at() throws std::out_of_range when the template has fewer than 11 lines.
    modelo.at(0) = caminhos.sPrincipal;
    modelo.at(4) = caminhos.sPreview;
    modelo.at(10) = caminhos.sCep;
    return modelo;
}

}  // namespace install
