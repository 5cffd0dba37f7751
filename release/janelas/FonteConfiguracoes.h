#pragma once
// The configuration table as the grid of the tab "Configurador de Versões" reads and edits it.
#include <string>

#include "release/ConfigVersoes.h"
#include "ui/FonteGrade.h"

namespace release::janelas {

class FonteConfiguracoes : public ui::FonteGrade {
public:
    explicit FonteConfiguracoes(TabelaConfiguracoes& tabela) : tabela_(tabela) {}

    int RecordCount() const override { return tabela_.RecordCount(); }
    int RecNo() const override { return tabela_.RecNo(); }
    std::wstring Valor(int linha, int campo) const override { return tabela_.Valor(linha, campo); }
    void Move(int linha) override { tabela_.Move(linha); }
    void SetText(int campo, const std::wstring& texto) override { tabela_.SetText(campo, texto); }
    void Insert() override { tabela_.Insert(); }
    void Delete() override { tabela_.Delete(); }
    void Post() override { tabela_.Post(); }
    void Cancel() override { tabela_.Cancel(); }
    bool EmEdicao() const override { return tabela_.EmEdicao(); }

private:
    TabelaConfiguracoes& tabela_;  // the form's, which outlives this
};

}  // namespace release::janelas
