#pragma once
// The programs run elevated from folders ordinary users can write (wherever a package was unpacked),
// so no DLL may come from there by its name alone: the system's own DLLs load from the system
// folder only. A DLL of the package (the database client) is loaded by its full path.
namespace os {

// Call first thing in the entry point, before anything can load a DLL late.
void RestringeBuscaDeDllsAoSistema();

}  // namespace os
