#pragma once
// What the installers of a run are, read from the lines of _ConfigVersoes.ini before anything is
// built: every section in file order with its exclusions, its copy destinations and the product
// whose empty databases it carries. Does not touch Windows.
#include <string>
#include <vector>

namespace release {

struct SecaoInstalador {
    std::wstring sNome;       // the installer's file name; empty for a blank section, which is not built
    size_t iLinha = 0;        // of its "[" line, counted from 1
    std::wstring sExclusoes;  // " -x*\" + folder for each of its "remove=" lines, in file order
    std::vector<std::wstring> nomesExcluidos;  // those folders' names, in the same order
    // The non-empty "Copiar=" values it takes, trimmed: those read since the last section built (lines
    // before the first section and under blank sections wait for the next section built), then its own.
    std::vector<std::wstring> destinos;
    // The product in effect when the section is built: that of the last "Produto=" line read by
    // the end of the section (an earlier section's too), at first "Padrao".
    std::wstring sProduto;
    size_t iLinhaProduto = 0;  // the line that named it; 0 for the start value
    // The file's last section, with a name: its installer also goes to the build share. A file that
    // ends with a blank section sends none there.
    bool bVaiAoCompartilhamento = false;
};

constexpr wchar_t kProdutoInicial[] = L"Padrao";

// The sections of the file's lines. These values go into command lines and paths, and the file is
// edited by hand, so a section name, a "remove=" folder or a product that is no plain name
// (NomeSimples; a "remove=" value is a backslash and the name) throws os::Exception naming the line.
// Lines before the first section name nothing that is built; their product and copy destinations
// count for the sections after them.
std::vector<SecaoInstalador> PlanejaInstaladores(const std::vector<std::wstring>& linhas);

}  // namespace release
