// Folders and locks only Administrators may change: the descriptor the installer gives the system,
// and what the system gives back.
#include <windows.h>

#include <gtest/gtest.h>

#include "os/ErroSistema.h"
#include "os/Handle.h"
#include "os/Seguranca.h"
#include "tests/comum/PastaTeste.h"
#include "tests/comum/Permissoes.h"

namespace {

// The descriptor is read back through the file access map. It is expected to be protected, owned
// by Administrators and inheritable, with full file access for Administrators and SYSTEM and only
// read and execute for users.
TEST(Seguranca, DescritorDaPastaSoAdministradoresESistemaAlteram) {
    const os::DescritorSeguranca descritor = os::PastaSomenteAdministradores();
    const Permissoes dadas = InterpretaDescritor(descritor.get(), kMapaArquivo);
    EXPECT_TRUE(dadas.protegida);
    EXPECT_TRUE(dadas.donoAdministradores);
    EXPECT_TRUE(dadas.herdavel);
    EXPECT_TRUE(UsuariosSoLeemEExecutam(dadas));
    EXPECT_EQ(dadas.administradores, static_cast<ACCESS_MASK>(FILE_ALL_ACCESS));
    EXPECT_EQ(dadas.sistema, static_cast<ACCESS_MASK>(FILE_ALL_ACCESS));
}

// A folder that everyone could change, already holding files and folders: afterwards users only
// read and run it, and its files are still there.
TEST(Seguranca, PastaRestritaAosAdministradores) {
    PastaTeste pasta;
    const std::wstring restrita = pasta / L"Servidor\\";
    GravaComPastas(restrita + L"bin\\antes.exe", "antes");
    // This precondition shows that the folder starts open to everyone, so the later check proves
    // the call changed it.
    ASSERT_TRUE(TodosAlteram(restrita));

    os::RestringePastaAAdministradores(restrita);

    EXPECT_TRUE(UsuariosSoLeemEExecutam(PermissoesDoArquivo(restrita)));
    // Restricting the folder leaves its existing files in place and readable.
    EXPECT_EQ(LeBytes(restrita + L"bin\\antes.exe"), "antes");
}

// A missing folder is expected to throw EOSError carrying ERROR_FILE_NOT_FOUND, rather than being
// created.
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
    // "Local\\" names the mutex within the session, and the process id keeps concurrent runs
    // apart.
    const std::wstring nome = L"Local\\TesteSeguranca" + std::to_wstring(GetCurrentProcessId());
    os::DescritorSeguranca descritor = os::ObjetoSomenteAdministradores();
    os::HandleKernel bloqueio(CreateMutexW(descritor.Atributos(), FALSE, nome.c_str()));
    ASSERT_TRUE(bloqueio) << GetLastError();
    // The four masks follow GENERIC_MAPPING's order (read, write, execute, all) so that generic
    // rights can be mapped onto mutex rights.
    const Permissoes lidas = PermissoesDoObjeto(
        bloqueio.get(), {STANDARD_RIGHTS_READ | MUTANT_QUERY_STATE, STANDARD_RIGHTS_WRITE,
                         STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, MUTANT_ALL_ACCESS});
    ASSERT_EQ(lidas.erro, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(lidas.protegida);
    // Users get no access bit at all. The two lines below mask with MUTANT_ALL_ACCESS, so extra
    // bits do not fail them.
    EXPECT_EQ(lidas.usuarios, 0u);
    EXPECT_EQ(lidas.administradores & MUTANT_ALL_ACCESS, static_cast<ACCESS_MASK>(MUTANT_ALL_ACCESS));
    EXPECT_EQ(lidas.sistema & MUTANT_ALL_ACCESS, static_cast<ACCESS_MASK>(MUTANT_ALL_ACCESS));
}

}  // namespace
