// Stands in for midas.dll, the library an installation copies from Versao_DLL and registers with
// regsvr32. Copy it into a package as Versao_DLL\midas.dll. Its DllRegisterServer records the call
// as RegistroSubstituto.h describes (the library's own path, the working folder of the program that
// loaded it, and "DllRegisterServer") and reports success, so regsvr32 ends with exit code 0.
#include <windows.h>

#include "tests/substitutos/RegistroSubstituto.h"

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
    HMODULE biblioteca = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&DllRegisterServer), &biblioteca);
    RegistraPedido(biblioteca, L"DllRegisterServer");
    return S_OK;
}
