#pragma once
// The columns of the configuration tab's grid: which field each shows, in the order shown, with its
// title and layout.
#include <array>
#include <cstddef>

#include "release/ConfigVersoes.h"

namespace release::janelas {

struct ColunaConfig {
    Campo campo;
    const wchar_t* titulo;
    int largura;  // 0: the grid's default width
    bool celulasCentradas;
    bool tituloCentrado;
};
extern const std::array<ColunaConfig, kQuantidadeCampos> kColunasConfig;

// The fields in the columns' order.
std::array<Campo, kQuantidadeCampos> CamposDasColunas();
// Where the field's column is in the grid.
size_t IndiceColuna(Campo campo);

}  // namespace release::janelas
