#pragma once
// One folder listing, entry by entry, with FindFirstFileExW's large fetch.
#include <windows.h>

#include <string>

#include "os/ErroSistema.h"
#include "os/Handle.h"

namespace os {

// Calls porItem for each entry of a listing, in the order the system gives them (with short names
// only when asked: FindExInfoStandard). A folder that holds nothing matching is an empty listing;
// any other failure is an error.
template <typename PorItem>
void ListaPasta(const std::wstring& padrao, PorItem&& porItem, FINDEX_INFO_LEVELS nivel = FindExInfoBasic) {
    WIN32_FIND_DATAW item;
    HandleBusca busca(
        FindFirstFileExW(padrao.c_str(), nivel, &item, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!busca) {
        DWORD erro = GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND || erro == ERROR_NO_MORE_FILES) return;
        LancaErroSistema(padrao, erro);
    }
    do {
        porItem(item);
    } while (FindNextFileW(busca.get(), &item));
    if (DWORD erro = GetLastError(); erro != ERROR_NO_MORE_FILES) LancaErroSistema(padrao, erro);
}

}  // namespace os
