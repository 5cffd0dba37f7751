/*
 * Builds and compares Retrato maps. RetratoDaPasta walks the tree recursively and keys each entry
 * by its path relative to the root. For files it records last-write time, size and SHA-256;
 * folders keep only the folder flag. DiferencasDeRetrato then walks both maps to report paths that
 * disappeared, changed or appeared.
 */
#include "tests/comum/Retrato.h"

#include <windows.h>

#include <filesystem>

#include "os/Arquivos.h"
#include "os/Sha256.h"
#include "os/Utf8.h"

namespace fs = std::filesystem;

Retrato RetratoDaPasta(const std::wstring& pasta, const std::vector<std::wstring>& fora) {
    Retrato retrato;
    for (auto it = fs::recursive_directory_iterator(pasta); it != fs::recursive_directory_iterator(); ++it) {
        const std::wstring relativo = fs::relative(it->path(), pasta).wstring();
        bool excluido = false;
        for (const std::wstring& nome : fora)
            excluido = excluido || CompareStringOrdinal(relativo.substr(0, nome.size()).c_str(), -1, nome.c_str(), -1,
                                                        TRUE) == CSTR_EQUAL;
        if (excluido) {
            // Skipping an excluded folder also stops the walk from descending into it, so nothing
            // below it is listed.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        ItemRetrato item;
        item.pasta = it->is_directory();
        if (!item.pasta) {
            const std::wstring caminho = it->path().wstring();
            // A time or size that cannot be read counts as zero instead of stopping the picture.
            const FILETIME hora = os::UltimaGravacao(caminho).value_or(FILETIME{});
            // The high half is shifted up 32 bits and joined with the low half, giving FILETIME as
            // a single number.
            item.hora = static_cast<std::uint64_t>(hora.dwHighDateTime) << 32 | hora.dwLowDateTime;
            item.tamanho = os::TamanhoArquivo(caminho).value_or(0);
            item.resumo = os::Sha256DeArquivo(caminho);
        }
        retrato[relativo] = item;
    }
    return retrato;
}

std::vector<std::string> DiferencasDeRetrato(const Retrato& antes, const Retrato& depois) {
    std::vector<std::string> diferencas;
    for (const auto& [caminho, item] : antes) {
        const auto achado = depois.find(caminho);
        if (achado == depois.end())
            diferencas.push_back("sumiu: " + os::ParaUtf8(caminho));
        else if (achado->second.pasta != item.pasta || achado->second.tamanho != item.tamanho ||
                 achado->second.resumo != item.resumo)
            diferencas.push_back("conteúdo mudou: " + os::ParaUtf8(caminho));
        else if (achado->second.hora != item.hora)
            diferencas.push_back("hora mudou: " + os::ParaUtf8(caminho));
    }
    // The second pass only adds paths missing from antes. Lines appear in map order, sorted by
    // wide string with case respected.
    for (const auto& [caminho, item] : depois)
        if (!antes.count(caminho)) diferencas.push_back("apareceu: " + os::ParaUtf8(caminho));
    return diferencas;
}
