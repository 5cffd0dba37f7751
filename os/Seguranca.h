#pragma once
// Who may do what with what the elevated installer creates. Under C:\ a new folder inherits the
// drive root's permissions, which let every signed-in user change it; a program run as SYSTEM or by
// an elevated process must not live in such a place, nor a lock the tools trust.
#include <windows.h>

#include <string>

namespace os {

// An owned security descriptor (made by the system, freed with LocalFree).
class DescritorSeguranca {
public:
    explicit DescritorSeguranca(const wchar_t* sddl);  // throws os::EOSError
    ~DescritorSeguranca() { LocalFree(descritor_); }
    DescritorSeguranca(const DescritorSeguranca&) = delete;
    DescritorSeguranca& operator=(const DescritorSeguranca&) = delete;

    PSECURITY_DESCRIPTOR get() const { return descritor_; }
    // For CreateDirectoryW, CreateMutexW and the like; valid while this object lives.
    SECURITY_ATTRIBUTES* Atributos() { return &atributos_; }
    PACL Dacl() const;
    PSID Dono() const;

private:
    PSECURITY_DESCRIPTOR descritor_ = nullptr;
    SECURITY_ATTRIBUTES atributos_{};
};

// Administrators and SYSTEM may do everything, Users may read and run; the list is protected (the
// parent's permissions do not reach it) and passed on to every file and folder below, owner
// Administrators.
DescritorSeguranca PastaSomenteAdministradores();
// Gives an existing folder those permissions and owner, and everything below it the owner and only
// what it inherits from the folder (permissions of their own are dropped). Throws os::EOSError.
void RestringePastaAAdministradores(const std::wstring& pasta);
// A named kernel object (a mutex) only Administrators and SYSTEM may open.
DescritorSeguranca ObjetoSomenteAdministradores();

}  // namespace os
