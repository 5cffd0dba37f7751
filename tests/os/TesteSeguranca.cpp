// Folders and locks only Administrators may change, read back from the system.
#include <windows.h>

#include <gtest/gtest.h>

#include "os/ErroSistema.h"
#include "os/Handle.h"
#include "os/Seguranca.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/Permissoes.h"

namespace {

// A folder that already holds files and folders (made by anyone, before): the folder and all that
// is in it, and what is made in it afterwards.
TEST(Seguranca, PastaRestritaValeParaTodaAArvore) {
    PastaTeste pasta;
    const std::wstring restrita = pasta / L"Servidor\\";
    GravaComPastas(restrita + L"bin\\antes.exe", "antes");

    os::RestringePastaAAdministradores(restrita);
    GravaComPastas(restrita + L"bin\\depois\\depois.dll", "depois");

    EXPECT_TRUE(SoAdministradoresAlteram(restrita));
    const Permissoes lidas = PermissoesDoArquivo(restrita);
    EXPECT_TRUE(lidas.protegida);
    EXPECT_TRUE(lidas.donoAdministradores);
    for (const wchar_t* dentro : {L"bin", L"bin\\antes.exe", L"bin\\depois", L"bin\\depois\\depois.dll"})
        EXPECT_TRUE(SoAdministradoresAlteram(restrita + dentro));
    // The folder around it keeps its own permissions.
    EXPECT_FALSE(PermissoesDoArquivo(pasta.Caminho()).protegida);
}

TEST(Seguranca, PastaQueNaoExisteEhErro) {
    PastaTeste pasta;
    try {
        os::RestringePastaAAdministradores(pasta / L"nao-existe");
        FAIL() << "sem erro";
    } catch (const os::EOSError& erro) {
        EXPECT_EQ(erro.Codigo(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
}

TEST(Seguranca, BloqueioSoParaAdministradoresESistema) {
    const std::wstring nome = L"Local\\TesteSeguranca" + std::to_wstring(GetCurrentProcessId());
    os::DescritorSeguranca descritor = os::ObjetoSomenteAdministradores();
    os::HandleKernel bloqueio(CreateMutexW(descritor.Atributos(), FALSE, nome.c_str()));
    ASSERT_TRUE(bloqueio) << GetLastError();
    const Permissoes lidas = PermissoesDoObjeto(
        bloqueio.get(), {STANDARD_RIGHTS_READ | MUTANT_QUERY_STATE, STANDARD_RIGHTS_WRITE,
                         STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, MUTANT_ALL_ACCESS});
    ASSERT_EQ(lidas.erro, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(lidas.protegida);
    EXPECT_EQ(lidas.usuarios, 0u);
    EXPECT_EQ(lidas.administradores & MUTANT_ALL_ACCESS, static_cast<ACCESS_MASK>(MUTANT_ALL_ACCESS));
    EXPECT_EQ(lidas.sistema & MUTANT_ALL_ACCESS, static_cast<ACCESS_MASK>(MUTANT_ALL_ACCESS));
}

}  // namespace
