// The DLL search once the entry points restricted it: a DLL beside the program, named as one the
// system or the common controls would load late by name, is no longer found there; and the system
// DLLs loaded on use, with their functions.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlwapi.h>

#include "os/Arquivos.h"
#include "os/BibliotecaDoSistema.h"
#include "os/BuscaDlls.h"
#include "os/ErroSistema.h"
#include "os/PastasEspeciais.h"

namespace {

TEST(BuscaDlls, DllAoLadoDoProgramaDeixaDeSerAchadaPeloNome) {
    const std::wstring nome = L"plantada_" + std::to_wstring(GetCurrentProcessId()) + L".dll";
    const std::wstring plantada = os::PastaDoPrograma() + nome;
    const std::wstring marca = plantada + L".carregada";
    ASSERT_TRUE(CopyFileW((os::PastaDoPrograma() + L"dll_plantada.dll").c_str(), plantada.c_str(), FALSE));

    // As every program does by default: the program's folder is searched first.
    HMODULE antes = LoadLibraryW(nome.c_str());
    EXPECT_NE(antes, nullptr);
    if (antes) FreeLibrary(antes);
    EXPECT_TRUE(os::ArquivoExiste(marca));
    DeleteFileW(marca.c_str());

    os::RestringeBuscaDeDllsAoSistema();
    EXPECT_EQ(LoadLibraryW(nome.c_str()), nullptr);
    EXPECT_FALSE(os::ArquivoExiste(marca));
    // The system's own DLLs still load by name.
    EXPECT_NE(LoadLibraryW(L"uxtheme.dll"), nullptr);

    DeleteFileW(plantada.c_str());
    DeleteFileW(marca.c_str());
}

TEST(BuscaDlls, DllDoSistemaVemSoDaPastaDoSistema) {
    wchar_t sistema[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(sistema, MAX_PATH), 0u);
    os::HandleBiblioteca wininet = os::CarregaDllDoSistema(L"wininet.dll");
    wchar_t caminho[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(wininet.get(), caminho, MAX_PATH), 0u);
    EXPECT_EQ(CompareStringOrdinal(caminho, -1, (std::wstring(sistema) + L"\\wininet.dll").c_str(), -1, TRUE),
              CSTR_EQUAL);

    // A DLL that only the program's folder holds is not found, and its code never runs.
    const std::wstring nome = L"plantada_sistema_" + std::to_wstring(GetCurrentProcessId()) + L".dll";
    const std::wstring plantada = os::PastaDoPrograma() + nome;
    const std::wstring marca = plantada + L".carregada";
    ASSERT_TRUE(CopyFileW((os::PastaDoPrograma() + L"dll_plantada.dll").c_str(), plantada.c_str(), FALSE));
    try {
        os::CarregaDllDoSistema(nome);
        ADD_FAILURE() << "a DLL ao lado do programa foi carregada";
    } catch (const os::EOSError& e) {
        EXPECT_NE(e.Mensagem().find(L"Falha ao carregar " + nome + L" da pasta do sistema"), std::wstring::npos);
    }
    EXPECT_FALSE(os::ArquivoExiste(marca));
    DeleteFileW(plantada.c_str());
    DeleteFileW(marca.c_str());
}

// A system DLL's function, typed as the SDK declares it, is called through the helper; a function
// or a DLL that is not there is an error naming it.
TEST(BibliotecaDoSistema, ResolveFuncaoTipadaENomeiaOQueFalta) {
    const os::BibliotecaDoSistema shlwapi(L"shlwapi.dll");
    decltype(&::PathIsRelativeW) pathIsRelative = nullptr;
    shlwapi.Resolve(pathIsRelative, "PathIsRelativeW");
    ASSERT_NE(pathIsRelative, nullptr);
    EXPECT_TRUE(pathIsRelative(L"Arquivos\\Sistema.exe"));
    EXPECT_FALSE(pathIsRelative(L"C:\\Orvana\\Sistema.exe"));

    decltype(&::PathIsRelativeW) inexistente = nullptr;
    try {
        shlwapi.Resolve(inexistente, "FuncaoQueNaoExiste");
        ADD_FAILURE() << "uma função inexistente foi achada";
    } catch (const os::EOSError& e) {
        EXPECT_NE(e.Mensagem().find(L"Falha ao carregar a função FuncaoQueNaoExiste de shlwapi.dll"), std::wstring::npos);
    }
    EXPECT_EQ(inexistente, nullptr);
    EXPECT_THROW(os::BibliotecaDoSistema(L"nao_existe_no_sistema.dll"), os::EOSError);
}

}  // namespace
