#pragma once
// What an object's permissions let groups do: for the tests of what the installer restricts to
// Administrators, read back from the system or from the descriptor the installer gives it.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <string>

struct Permissoes {
    DWORD erro = ERROR_SUCCESS;  // of reading the security descriptor
    bool protegida = false;      // the parent's permissions do not reach it
    bool donoAdministradores = false;
    bool herdavel = true;  // every entry passes on to files and folders below
    // Rights allowed (generic ones mapped) to an ordinary user through Users, Authenticated Users,
    // Interactive or Everyone; to Administrators; to SYSTEM.
    ACCESS_MASK usuarios = 0;
    ACCESS_MASK administradores = 0;
    ACCESS_MASK sistema = 0;
};

// The rights of a file or folder that change it or its permissions.
constexpr ACCESS_MASK kEscritaArquivo = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                        FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER;
constexpr GENERIC_MAPPING kMapaArquivo{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};

inline bool MesmoSid(PSID sid, WELL_KNOWN_SID_TYPE tipo) {
    BYTE conhecido[SECURITY_MAX_SID_SIZE];
    DWORD tamanho = sizeof conhecido;
    return CreateWellKnownSid(tipo, nullptr, conhecido, &tamanho) && EqualSid(sid, conhecido);
}

inline Permissoes InterpretaDescritor(PSECURITY_DESCRIPTOR descritor, GENERIC_MAPPING mapa) {
    Permissoes lidas;
    SECURITY_DESCRIPTOR_CONTROL controle = 0;
    DWORD revisao = 0;
    GetSecurityDescriptorControl(descritor, &controle, &revisao);
    lidas.protegida = (controle & SE_DACL_PROTECTED) != 0;
    PSID dono = nullptr;
    BOOL padrao = FALSE, presente = FALSE;
    GetSecurityDescriptorOwner(descritor, &dono, &padrao);
    lidas.donoAdministradores = dono && MesmoSid(dono, WinBuiltinAdministratorsSid);
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(descritor, &presente, &dacl, &padrao);
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACE_HEADER* cabecalho = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&cabecalho))) continue;
        // Only entries that allow, and that apply to the object itself.
        if (cabecalho->AceType != ACCESS_ALLOWED_ACE_TYPE || (cabecalho->AceFlags & INHERIT_ONLY_ACE)) continue;
        const BYTE passa = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
        if ((cabecalho->AceFlags & passa) != passa) lidas.herdavel = false;
        auto* entrada = reinterpret_cast<ACCESS_ALLOWED_ACE*>(cabecalho);
        PSID sid = &entrada->SidStart;
        ACCESS_MASK direitos = entrada->Mask;
        MapGenericMask(&direitos, &mapa);
        if (MesmoSid(sid, WinBuiltinUsersSid) || MesmoSid(sid, WinAuthenticatedUserSid) ||
            MesmoSid(sid, WinInteractiveSid) || MesmoSid(sid, WinWorldSid))
            lidas.usuarios |= direitos;
        if (MesmoSid(sid, WinBuiltinAdministratorsSid)) lidas.administradores |= direitos;
        if (MesmoSid(sid, WinLocalSystemSid)) lidas.sistema |= direitos;
    }
    return lidas;
}

inline Permissoes LePermissoes(DWORD erro, PSECURITY_DESCRIPTOR descritor, GENERIC_MAPPING mapa) {
    Permissoes lidas;
    if (erro == ERROR_SUCCESS) lidas = InterpretaDescritor(descritor, mapa);
    lidas.erro = erro;
    LocalFree(descritor);
    return lidas;
}

// As GetNamedSecurityInfoW gives them for a file or folder.
inline Permissoes PermissoesDoArquivo(const std::wstring& caminho) {
    PSECURITY_DESCRIPTOR descritor = nullptr;
    const DWORD erro =
        GetNamedSecurityInfoW(caminho.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &descritor);
    return LePermissoes(erro, descritor, kMapaArquivo);
}

inline Permissoes PermissoesDoObjeto(HANDLE objeto, GENERIC_MAPPING mapa) {
    PSECURITY_DESCRIPTOR descritor = nullptr;
    const DWORD erro = GetSecurityInfo(objeto, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                       nullptr, nullptr, nullptr, nullptr, &descritor);
    return LePermissoes(erro, descritor, mapa);
}

// Users may read and run what is in the folder but not change it.
inline ::testing::AssertionResult UsuariosSoLeemEExecutam(const Permissoes& lidas) {
    constexpr ACCESS_MASK kLeituraEExecucao = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
    if (lidas.erro != ERROR_SUCCESS) return ::testing::AssertionFailure() << "permissões ilegíveis: " << lidas.erro;
    if ((lidas.usuarios & kEscritaArquivo) || (lidas.usuarios & kLeituraEExecucao) != kLeituraEExecucao)
        return ::testing::AssertionFailure() << "usuários podem " << std::hex << lidas.usuarios;
    return ::testing::AssertionSuccess();
}

// Gives a folder the permissions a new folder under C:\ gets from the drive's root, as far as an
// ordinary user is concerned: Everyone may change it.
inline bool TodosAlteram(const std::wstring& pasta) {
    PSECURITY_DESCRIPTOR descritor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1, &descritor,
                                                              nullptr))
        return false;
    BOOL presente = FALSE, padrao = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(descritor, &presente, &dacl, &padrao);
    std::wstring nome = pasta;
    const DWORD erro =
        SetNamedSecurityInfoW(nome.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, dacl, nullptr);
    LocalFree(descritor);
    return erro == ERROR_SUCCESS && (PermissoesDoArquivo(pasta).usuarios & FILE_WRITE_DATA);
}
