/*
 * A fixed table of the eight fiscal modules, two orders over it and the name of each module's
 * dependency installer. Each table entry holds one module's names and keys, which can differ from
 * one another: the SAT entry has its folder under "SAT" but its installed-program key "CFeSat".
 * kOrdemDaSonda and kOrdemDosRotulos hold positions in kModulosFiscais, not copies, and each lists
 * every position from 0 to 7 once. Anything that adds or moves a table entry has to renumber both
 * orders and resize all three arrays together.
 */
#include "install/ModulosFiscais.h"

namespace install {

// clang-format off
const std::array<ModuloFiscal, 8> kModulosFiscais = {{
    {L"NF-e", L"NFe", L"NFe", L"NFe", L"NFe", L"NF-e", L"Pacote NF-e",
     L"Pacote de instalação necessário para emitir NF-e (Nota Fiscal Eletrônica)\r\nClique em \"Próximo\" para prosseguir.",
     L"NF-e", L"     ",
     true, L"JvPageNFe", L"CkInstalarNFe", L"CkNFeApenasDependencias", L"LbVersaoNFe"},
    {L"GNRE", L"GNRE", L"Gnre", L"Gnre", L"GNRE", L"GNRE", L"Pacote GNRE",
     L"Pacote de instalação necessário para emitir GNRE (Guia Nacional de Recolhimento de Tributos Estaduais)",
     L"GNRE", L"     ",
     true, L"JvPageGNRe", L"CkInstalarGNRE", L"CkGNREApenasDependencias", L"LbVersaoGNRE"},
    {L"NFC-e", L"NFCe", L"NFCe", L"NFCe", L"NFCe", L"NFC-e", L"Pacote NFC-e",
     L"Pacote de instalação necessário para emitir NFC-e (Nota Fiscal de Consumidor Eletrônica)\r\nClique em \"Próximo\" para prosseguir.",
     L"NFC-e", L"    ",
     true, L"JvPageNFCE", L"CkInstalarNFCe", L"CkNFCeApenasDependencias", L"LbVersaoNFCe"},
    {L"CFeSat", L"SAT", L"SAT", L"CFeSat", L"SAT", L"CFe Sat", L"Pacote CFe Sat",
     L"Pacote de instalação necessário para emitir CFeSat (Sistema de autenticação e transmissão de cupom fiscal)",
     L"CF-e Sat", L"    ",
     false, L"JvPageSAT", L"CkInstalarSAT", L"CkSATApenasDependencias", L"LbVersaoSAT"},
    {L"NFS-e", L"NFSe", L"NFSe", L"NFSe", L"NFSe", L"NFS-e", L"Pacote NFS-e",
     L"Pacote de instalação necessário para emitir NFS-e (Nota Fiscal de Serviço Eletrônica)\r\nClique em \"Próximo\" para prosseguir.",
     L"NFS-e", L"    ",
     true, L"JvPageNFSe", L"CKInstalarNFSe", L"CkNFSeApenasDependencias", L"LbVersaoNFSe"},
    {L"CT-e", L"CTe", L"CTe", L"CTe", L"CTe", L"CT-e", L"Pacote CT-e",
     L"Pacote de instalação necessário para emitir CT-e (Conhecimento de Transporte Eletrônico)\r\nClique em \"Próximo\" para prosseguir.",
     L"CT-e", L"     ",
     true, L"jvPageCTE", L"CkInstalarCTe", L"CkCTeApenasDependencias", L"LbVersaoCTe"},
    {L"MDF-e", L"MDFe", L"MDFe", L"MDFe", L"MDFe", L"MDF-e", L"Pacote MDF-e",
     L"Pacote de instalação necessário para emitir MDF-e (Manifesto de Documentos Fiscais Eletrônico)\r\nClique em \"Próximo\" para prosseguir.",
     L"MDF-e", L"    ",
     true, L"JVPageMDFE", L"CkInstalarMDFe", L"CkMDFeApenasDependencias", L"LbVersaoMDFe"},
    {L"SPED ReInf", L"ReInf", L"ReInf", L"Reinf", L"ReInf", L"SPED ReInf", L"Pacote SPED ReInf",
     L"Pacote de instalação necessário para emitir o SPED ReInf (A Escrituração Fiscal Digital de Retenções)",
     L"SPED Reinf", L"    ",
     false, L"JvPageSPEDReinf", L"CkInstalarREInf", L"CkReInfApenasDependencias", L"LbVersaoReInf"},
}};
// clang-format on

// GNRE, NF-e, NFS-e, NFC-e, CT-e, MDF-e, CFe Sat, SPED ReInf.
const std::array<std::size_t, 8> kOrdemDaSonda = {1, 0, 4, 2, 5, 6, 3, 7};
// NF-e, GNRE, NFC-e, NFS-e, CT-e, MDF-e, CFe Sat, SPED ReInf.
const std::array<std::size_t, 8> kOrdemDosRotulos = {0, 1, 2, 4, 5, 6, 3, 7};

std::wstring InstaladorDeDependencias(std::wstring_view pasta) {
    // The name is built from the folder key alone, with no check on it. For the folder "NFe" it is
    // "setup_NFe_dependencies.exe", which the opening probes for and the engine runs from the
    // package's NFe folder, so both agree on it.
    return L"setup_" + std::wstring(pasta) + L"_dependencies.exe";
}

}  // namespace install
