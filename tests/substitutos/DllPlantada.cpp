// Stands for a DLL someone put beside the program under the name of a system DLL: whenever anything
// loads it, it leaves the file "<its own path>.carregada" beside itself, and does nothing else.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instancia, DWORD motivo, LPVOID) {
    if (motivo != DLL_PROCESS_ATTACH) return TRUE;
    wchar_t caminho[MAX_PATH + 16];
    DWORD tamanho = GetModuleFileNameW(instancia, caminho, MAX_PATH);
    if (tamanho == 0 || tamanho >= MAX_PATH) return TRUE;
    lstrcatW(caminho, L".carregada");
    HANDLE marca = CreateFileW(caminho, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marca != INVALID_HANDLE_VALUE) CloseHandle(marca);
    return TRUE;
}
