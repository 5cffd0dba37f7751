#include "install/Versoes.h"

#include <windows.h>

#include "install/Execucao.h"
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/Excecoes.h"
#include "os/PastasEspeciais.h"
#include "progcenso/Censo.h"

namespace install {

std::vector<std::wstring> LeArquivoDeVersoes(const std::wstring& sPacote, const std::wstring& sPrograma) {
    for (const auto& sArquivo : {sPacote + L"Versão.txt", sPrograma + L"Versao.txt"})
        if (os::ArquivoExiste(sArquivo)) return os::LeLinhas(sArquivo);
    return {};
}

std::optional<std::vector<std::wstring>> LeListaDoProgCenso() {
    // Quoted: the program's folder is often under a profile or "Program Files", and an unquoted
    // path with spaces would let Windows try "C:\Program.exe" and the like first.
    try {
        ExecutaComLimite(L"\"" + os::PastaDoPrograma() + L"ProgCenso.exe\"", SW_SHOWNORMAL, 5000, false);
        auto linhas = os::LeLinhas(progcenso::ARQUIVO_LISTA);
        os::ApagaArquivo(progcenso::ARQUIVO_LISTA);
        return linhas;
    } catch (const os::Exception&) {
        return std::nullopt;
    }
}

std::vector<std::wstring> ListaDeProgramasInstalados() {
    std::vector<std::wstring> linhas = LeListaDoProgCenso().value_or(std::vector<std::wstring>{});
    if (auto nomes = progcenso::LeProgramasInstalados()) linhas.insert(linhas.end(), nomes->begin(), nomes->end());
    return linhas;
}

}  // namespace install
