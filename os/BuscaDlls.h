#pragma once
// The programs run elevated from folders ordinary users can write (wherever a package was unpacked),
// so no DLL may come from there by its name alone: the system's own DLLs load from the system
// folder only. A DLL of the package (the database client) is loaded by its full path.
//
// Only the DLLs Windows lists as KnownDLLs (always mapped from the system folder) are imported
// statically by a shipped program: any other system DLL would be looked for beside the program
// before the entry point could restrict the search. Those are loaded on use with
// CarregaDllDoSistema (tests/binarios checks the import tables).
#include <string>

#include "os/Handle.h"

namespace os {

// Call first thing in the entry point, before anything can load a DLL late.
void RestringeBuscaDeDllsAoSistema();

// Loads a DLL of Windows by its name from the system folder, never from anywhere else; throws
// os::EOSError when it cannot.
HandleBiblioteca CarregaDllDoSistema(const std::wstring& nome);

}  // namespace os
