#pragma once
// What an object's permissions, read back from the system, let groups do: for the tests of what
// the installer restricts to Administrators.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <string>

struct Permissoes {
    DWORD erro = ERROR_SUCCESS;  // of reading the security descriptor
    bool protegida = false;      // the parent's permissions do not reach it
    bool donoAdministradores = false;
    // Rights allowed (generic ones mapped) to an ordinary user through Users, Authenticated Users,
    // Interactive or Everyone; to Administrators; to SYSTEM.
    ACCESS_MASK usuarios = 0;
    ACCESS_MASK administradores = 0;
    ACCESS_MASK sistema = 0;
};

// The rights of a file or folder that change it or its permissions.
constexpr ACCESS_MASK kEscritaArquivo = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES |
                                        FILE_DELETE_CHILD | DELETE | WRITE_DAC | WRITE_OWNER;

inline bool MesmoSid(PSID sid, WELL_KNOWN_SID_TYPE tipo) {
    BYTE conhecido[SECURITY_MAX_SID_SIZE];
    DWORD tamanho = sizeof conhecido;
    return CreateWellKnownSid(tipo, nullptr, conhecido, &tamanho) && EqualSid(sid, conhecido);
}

// From a descriptor the system gave (freed here), with the object kind's generic rights mapping.
inline Permissoes InterpretaDescritor(DWORD erro, PSECURITY_DESCRIPTOR descritor, PSID dono, PACL dacl,
                                      GENERIC_MAPPING mapa) {
    Permissoes lidas;
    lidas.erro = erro;
    if (erro != ERROR_SUCCESS) return lidas;
    SECURITY_DESCRIPTOR_CONTROL controle = 0;
    DWORD revisao = 0;
    GetSecurityDescriptorControl(descritor, &controle, &revisao);
    lidas.protegida = (controle & SE_DACL_PROTECTED) != 0;
    lidas.donoAdministradores = dono && MesmoSid(dono, WinBuiltinAdministratorsSid);
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACE_HEADER* cabecalho = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&cabecalho))) continue;
        // Only entries that allow, and that apply to the object itself.
        if (cabecalho->AceType != ACCESS_ALLOWED_ACE_TYPE || (cabecalho->AceFlags & INHERIT_ONLY_ACE)) continue;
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
    LocalFree(descritor);
    return lidas;
}

inline Permissoes PermissoesDoArquivo(const std::wstring& caminho) {
    PSECURITY_DESCRIPTOR descritor = nullptr;
    PSID dono = nullptr;
    PACL dacl = nullptr;
    const DWORD erro =
        GetNamedSecurityInfoW(caminho.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &dono, nullptr, &dacl, nullptr, &descritor);
    return InterpretaDescritor(erro, descritor, dono, dacl,
                               {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS});
}

inline Permissoes PermissoesDoObjeto(HANDLE objeto, GENERIC_MAPPING mapa) {
    PSECURITY_DESCRIPTOR descritor = nullptr;
    PSID dono = nullptr;
    PACL dacl = nullptr;
    const DWORD erro = GetSecurityInfo(objeto, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                       &dono, nullptr, &dacl, nullptr, &descritor);
    return InterpretaDescritor(erro, descritor, dono, dacl, mapa);
}

// Users may read and run the file or folder but not change it; Administrators and SYSTEM may do
// everything.
inline ::testing::AssertionResult SoAdministradoresAlteram(const std::wstring& caminho) {
    constexpr ACCESS_MASK kLeituraEExecucao = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
    const Permissoes lidas = PermissoesDoArquivo(caminho);
    auto falha = [&](const char* motivo) {
        return ::testing::AssertionFailure() << std::string(caminho.begin(), caminho.end()) << ": " << motivo
                                             << std::hex << " (usuarios " << lidas.usuarios << ", administradores "
                                             << lidas.administradores << ", sistema " << lidas.sistema << ")";
    };
    if (lidas.erro != ERROR_SUCCESS) return falha("permissões ilegíveis");
    if (lidas.usuarios & kEscritaArquivo) return falha("usuários podem alterar");
    if ((lidas.usuarios & kLeituraEExecucao) != kLeituraEExecucao) return falha("usuários não podem ler e executar");
    if ((lidas.administradores & FILE_ALL_ACCESS) != FILE_ALL_ACCESS) return falha("administradores não podem tudo");
    if ((lidas.sistema & FILE_ALL_ACCESS) != FILE_ALL_ACCESS) return falha("SYSTEM não pode tudo");
    return ::testing::AssertionSuccess();
}
