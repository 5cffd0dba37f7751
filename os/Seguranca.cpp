#include "os/Seguranca.h"

#include <aclapi.h>
#include <sddl.h>

#include "os/ErroSistema.h"

namespace os {

namespace {

// Owner Administrators (BA); protected list (P); inherited by files and folders (OICI): full
// control (FA) for BA and SYSTEM (SY), read and execute (FILE_GENERIC_READ | FILE_GENERIC_EXECUTE)
// for Users (BU).
constexpr wchar_t kPastaSomenteAdministradores[] =
    L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";
constexpr wchar_t kObjetoSomenteAdministradores[] = L"D:P(A;;GA;;;BA)(A;;GA;;;SY)";

}  // namespace

DescritorSeguranca::DescritorSeguranca(const wchar_t* sddl) {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descritor_, nullptr))
        LancaErroSistema(L"ConvertStringSecurityDescriptorToSecurityDescriptor");
    atributos_.nLength = sizeof(atributos_);
    atributos_.lpSecurityDescriptor = descritor_;
    atributos_.bInheritHandle = FALSE;
}

PACL DescritorSeguranca::Dacl() const {
    BOOL presente = FALSE, padrao = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descritor_, &presente, &dacl, &padrao) || !presente) return nullptr;
    return dacl;
}

PSID DescritorSeguranca::Dono() const {
    BOOL padrao = FALSE;
    PSID dono = nullptr;
    if (!GetSecurityDescriptorOwner(descritor_, &dono, &padrao)) return nullptr;
    return dono;
}

DescritorSeguranca PastaSomenteAdministradores() { return DescritorSeguranca(kPastaSomenteAdministradores); }

DescritorSeguranca ObjetoSomenteAdministradores() { return DescritorSeguranca(kObjetoSomenteAdministradores); }

void RestringePastaAAdministradores(const std::wstring& pasta) {
    const DescritorSeguranca descritor = PastaSomenteAdministradores();
    // The owner too: whoever made the folder before us (any user may, under C:\) could, as its
    // owner, always give himself back the right to change it.
    const SECURITY_INFORMATION partes =
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;
    std::wstring nome = pasta;
    DWORD erro = SetNamedSecurityInfoW(nome.data(), SE_FILE_OBJECT, partes, descritor.Dono(), nullptr,
                                       descritor.Dacl(), nullptr);
    // Then everything below: a file or folder someone left there keeps no permission of its own,
    // only what it inherits from the folder.
    if (erro == ERROR_SUCCESS)
        erro = TreeResetNamedSecurityInfoW(nome.data(), SE_FILE_OBJECT, partes, descritor.Dono(), nullptr,
                                           descritor.Dacl(), nullptr, FALSE, nullptr, ProgressInvokeNever, nullptr);
    if (erro != ERROR_SUCCESS) LancaErroSistema(pasta, erro);
}

}  // namespace os
