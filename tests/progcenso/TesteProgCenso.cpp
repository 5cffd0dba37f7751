// The real ProgCenso.exe, run as a separate process the way the installer runs it, against real
// uninstall entries; its Lista.txt is checked byte by byte.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <map>
#include <stdexcept>

#include "os/Arquivos.h"
#include "os/PastasEspeciais.h"
#include "os/Processo.h"
#include "tests/comum/PastaTeste.h"
#include "tests/progcenso/EntradasDesinstalacao.h"

namespace {

// Exit code of ProgCenso.exe run in that current folder. A message box or any other wait for a
// person would keep it running: it has to end by itself within the limit.
DWORD ExecutaProgCenso(const std::wstring& pasta) {
    auto processo = os::Processo::Inicia(L"\"" + os::PastaDoPrograma() + L"ProgCenso.exe\"", SW_SHOWNORMAL, pasta);
    if (!processo) throw std::runtime_error("ProgCenso.exe não iniciou");
    if (!processo->Espera(20000)) {
        processo->Termina(1);
        throw std::runtime_error("ProgCenso.exe não terminou sozinho");
    }
    return processo->CodigoSaida();
}

// Under Wine the tests run as root, and root writes into any folder whatever its permissions or
// the Windows read-only attribute say. So the folder is made immutable on the Linux side (chattr),
// through Wine's ability to start a Unix program, and released when the object goes. Wine gives no
// handle for a Unix process, so the change is awaited by trying to write into the folder.
class PastaSomenteLeitura {
public:
    explicit PastaSomenteLeitura(const std::wstring& pasta) : pasta_(pasta) {
        if (!Muda(L"+i", false)) throw std::runtime_error("could not make the folder read-only");
    }
    ~PastaSomenteLeitura() { Muda(L"-i", true); }
    PastaSomenteLeitura(const PastaSomenteLeitura&) = delete;
    PastaSomenteLeitura& operator=(const PastaSomenteLeitura&) = delete;

private:
    bool Gravavel() const {
        std::wstring sonda = pasta_ + L"sonda";
        if (!CreateDirectoryW(sonda.c_str(), nullptr)) return false;
        RemoveDirectoryW(sonda.c_str());
        return true;
    }
    bool Muda(const std::wstring& opcao, bool gravavel) const {
        if (!os::Processo::Inicia(L"/usr/bin/chattr " + opcao + L" \"" + CaminhoUnix(pasta_) + L"\"", SW_HIDE, L""))
            return false;
        for (int tentativa = 0; tentativa < 100; ++tentativa, Sleep(50))
            if (Gravavel() == gravavel) return true;
        return false;
    }
    std::wstring pasta_;
};

std::string Cp1252(const std::wstring& texto) {
    int tamanho =
        WideCharToMultiByte(1252, 0, texto.c_str(), static_cast<int>(texto.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(tamanho), '\0');
    WideCharToMultiByte(1252, 0, texto.c_str(), static_cast<int>(texto.size()), bytes.data(), tamanho, nullptr,
                        nullptr);
    return bytes;
}

TEST(ProgCenso, ListaEmAnsiComCrLfNaOrdemDoRegistro) {
    ASSERT_EQ(GetACP(), 1252u) << "the expected bytes below are those of code page 1252";
    EntradasDesinstalacao entradas;
    const std::wstring marca = entradas.Marca();
    const std::wstring acentuado = L"Emissor Ação Fiscal " + marca;
    const std::vector<BYTE> binario{1, 2, 3};
    // Created out of alphabetical order, so that the registry's own order shows.
    entradas.Cria(L"H", {{L"DisplayName", L"Último " + marca}, {L"UninstallString", L"C:\\h.exe"}});
    entradas.Cria(L"C", {{L"DisplayName", acentuado}, {L"UninstallString", L"C:\\c.exe /x"}});
    entradas.Cria(L"A", {{L"DisplayName", L""}, {L"UninstallString", L"C:\\a.exe"}});
    entradas.Cria(L"G", {{L"DisplayName", L"%SystemRoot% " + marca, REG_EXPAND_SZ}});
    entradas.Cria(L"E", {{L"UninstallString", L"C:\\e.exe"}});
    entradas.Cria(L"B", {{L"DisplayName", DWORD{7}}, {L"UninstallString", L"C:\\b.exe"}});
    entradas.Cria(L"D", {{L"DisplayName", acentuado}});
    // A broken installer left binary data where the uninstall command belongs.
    entradas.Cria(L"F", {{L"DisplayName", L"Binário " + marca}, {L"UninstallString", binario}});
    // A name the list's code page cannot hold: left out, never written as a look-alike, and the
    // others are still written.
    entradas.Cria(L"I", {{L"DisplayName", L"Łódź " + marca}, {L"UninstallString", L"C:\\i.exe"}});
    // The list reads the 64-bit view only: a 32-bit installer's entry (Wow6432Node) is not listed.
    entradas.Cria(L"J", {{L"DisplayName", L"Trinta e dois " + marca}, {L"UninstallString", L"C:\\j.exe"}},
                  KEY_WOW64_32KEY);
    // Only these give a line; the others have an empty, missing or non-text name or uninstall command.
    const std::map<std::wstring, std::wstring> linhaDe{
        {L"C", acentuado}, {L"D", acentuado}, {L"G", L"%SystemRoot% " + marca}, {L"H", L"Último " + marca}};

    const auto ordem = entradas.OrdemDoRegistro();
    ASSERT_EQ(ordem.size(), 9u);
    std::string esperado;
    for (const auto& sufixo : ordem)
        if (linhaDe.count(sufixo)) esperado += Cp1252(linhaDe.at(sufixo)) + "\r\n";

    PastaTeste pasta;
    ASSERT_EQ(ExecutaProgCenso(pasta.Caminho()), 0u);
    std::string bytes = LeBytes(pasta / L"Lista.txt");

    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::string nossas;  // our lines, as bytes, in the file's order
    size_t inicio = 0;
    for (size_t fim; (fim = bytes.find('\n', inicio)) != std::string::npos; inicio = fim + 1) {
        ASSERT_TRUE(fim > inicio && bytes[fim - 1] == '\r') << "a bare LF at byte " << fim;
        EXPECT_NE(fim - inicio, 1u) << "an empty line at byte " << inicio;
        std::string linha = bytes.substr(inicio, fim + 1 - inicio);
        if (linha.find(Cp1252(marca)) != std::string::npos) nossas += linha;
    }
    EXPECT_EQ(inicio, bytes.size()) << "text after the last CR LF";
    EXPECT_EQ(nossas, esperado);
}

TEST(ProgCenso, PastaSomenteLeituraTerminaSemListaNemMensagem) {
    // A windowless program: no console comes up when the installer starts it.
    SHFILEINFOW info{};
    auto tipo =
        SHGetFileInfoW((os::PastaDoPrograma() + L"ProgCenso.exe").c_str(), 0, &info, sizeof info, SHGFI_EXETYPE);
    EXPECT_EQ(LOWORD(tipo), 0x4550) << "not a PE image";
    EXPECT_NE(HIWORD(tipo), 0) << "a console program";

    PastaTeste pasta;
    PastaSomenteLeitura bloqueio(pasta.Caminho());
    EXPECT_EQ(ExecutaProgCenso(pasta.Caminho()), 0u);
    EXPECT_FALSE(os::ArquivoExiste(pasta / L"Lista.txt"));
}

}  // namespace
