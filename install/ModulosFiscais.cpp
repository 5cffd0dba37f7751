#include "install/ModulosFiscais.h"

// clang-format off
const std::array<ModuloFiscal, 8> kModulosFiscais = {{
    {L"NF-e", L"NFe", L"NFe", L"NFe", L"NF-e", L"Pacote NF-e",
     L"Pacote de instalação necessário para emitir NF-e (Nota Fiscal Eletrônica)\r\nClique em \"Próximo\" para prosseguir.",
     L"NF-e", L"     "},
    {L"GNRE", L"GNRE", L"Gnre", L"Gnre", L"GNRE", L"Pacote GNRE",
     L"Pacote de instalação necessário para emitir GNRE (Guia Nacional de Recolhimento de Tributos Estaduais)",
     L"GNRE", L"     "},
    {L"NFC-e", L"NFCe", L"NFCe", L"NFCe", L"NFC-e", L"Pacote NFC-e",
     L"Pacote de instalação necessário para emitir NFC-e (Nota Fiscal de Consumidor Eletrônica)\r\nClique em \"Próximo\" para prosseguir.",
     L"NFC-e", L"    "},
    {L"CFeSat", L"SAT", L"SAT", L"CFeSat", L"CFe Sat", L"Pacote CFe Sat",
     L"Pacote de instalação necessário para emitir CFeSat (Sistema de autenticação e transmissão de cupom fiscal)",
     L"CF-e Sat", L"    "},
    {L"NFS-e", L"NFSe", L"NFSe", L"NFSe", L"NFS-e", L"Pacote NFS-e",
     L"Pacote de instalação necessário para emitir NFS-e (Nota Fiscal de Serviço Eletrônica)\r\nClique em \"Próximo\" para prosseguir.",
     L"NFS-e", L"    "},
    {L"CT-e", L"CTe", L"CTe", L"CTe", L"CT-e", L"Pacote CT-e",
     L"Pacote de instalação necessário para emitir CT-e (Conhecimento de Transporte Eletrônico)\r\nClique em \"Próximo\" para prosseguir.",
     L"CT-e", L"     "},
    {L"MDF-e", L"MDFe", L"MDFe", L"MDFe", L"MDF-e", L"Pacote MDF-e",
     L"Pacote de instalação necessário para emitir MDF-e (Manifesto de Documentos Fiscais Eletrônico)\r\nClique em \"Próximo\" para prosseguir.",
     L"MDF-e", L"    "},
    {L"SPED ReInf", L"ReInf", L"ReInf", L"Reinf", L"SPED ReInf", L"Pacote SPED ReInf",
     L"Pacote de instalação necessário para emitir o SPED ReInf (A Escrituração Fiscal Digital de Retenções)",
     L"SPED Reinf", L"    "},
}};
// clang-format on

// GNRE, NF-e, NFS-e, NFC-e, CT-e, MDF-e, CFe Sat, SPED ReInf.
const std::array<std::size_t, 8> kOrdemDaSonda = {1, 0, 4, 2, 5, 6, 3, 7};
// NF-e, GNRE, NFC-e, NFS-e, CT-e, MDF-e, CFe Sat, SPED ReInf.
const std::array<std::size_t, 8> kOrdemDosRotulos = {0, 1, 2, 4, 5, 6, 3, 7};

std::wstring InstaladorDeDependencias(std::wstring_view pasta) {
    return L"setup_" + std::wstring(pasta) + L"_dependencies.exe";
}
