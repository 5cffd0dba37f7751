/*
 * Lists a folder with FindFirstFileW and FindNextFileW, drops the dot entries and any hidden or
 * system entry, keeps what a filter accepts and sorts the names. The folder listing and the
 * listing of files by extension are two filters over that one routine.
 */
#include "release/Pastas.h"

#include <windows.h>

#include <algorithm>

#include "os/Caminhos.h"
#include "os/Handle.h"

namespace release {

namespace {

// An entry with either attribute is left out, even if it is only hidden.
bool Visivel(const WIN32_FIND_DATAW& dados) {
    return !(dados.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

bool EhPasta(const WIN32_FIND_DATAW& dados) { return dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

template <typename Filtro>
std::vector<std::wstring> Lista(const std::wstring& sPasta, Filtro aceita) {
    std::vector<std::wstring> nomes;
    WIN32_FIND_DATAW dados;
    // The pattern is sPasta plus "*", so sPasta must end with a backslash. A search that fails,
    // such as on a missing folder, gives an empty list.
    os::HandleBusca busca(FindFirstFileW((sPasta + L"*").c_str(), &dados));
    if (!busca) return nomes;
    do {
        const std::wstring nome = dados.cFileName;
        if (nome == L"." || nome == L"..") continue;
        if (Visivel(dados) && aceita(dados)) nomes.push_back(nome);
    } while (FindNextFileW(busca.get(), &dados));
    // The sort sets the order itself, whatever order the search returned.
    std::sort(nomes.begin(), nomes.end(), os::AntesNoNome);
    return nomes;
}

}  // namespace

std::vector<std::wstring> SubPastasVisiveis(const std::wstring& sPasta) {
    return Lista(sPasta, [](const WIN32_FIND_DATAW& dados) { return EhPasta(dados); });
}

std::vector<std::wstring> ArquivosVisiveis(const std::wstring& sPasta, const std::wstring& sExtensao) {
    return Lista(sPasta, [&](const WIN32_FIND_DATAW& dados) {
        return !EhPasta(dados) && os::MesmoNome(os::ExtraiExtensao(dados.cFileName), sExtensao);
    });
}

std::wstring SemBrancos(const std::wstring& sNome) {
    std::wstring nome = sNome;
    // Only the space character is removed; tabs stay.
    std::erase(nome, L' ');
    return nome;
}

}  // namespace release
