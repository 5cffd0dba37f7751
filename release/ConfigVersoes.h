#pragma once
// The table of product configurations (one row per self-extracting installer) and its file
// _ConfigVersoes.ini. Despite the extension the file is no INI file: it is a sequence of
// sections of 55 lines each, read by the beginning of every line. Does not touch Windows.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/FonteGrade.h"

namespace release {

// The table's fields, in table order.
enum class Campo {
    Descricao,
    Produto,
    BaseVazia,
    Versao_Componentes,
    Versao_DLL,
    Versao_Sistema,
    Firebird,
    Firebird_Exe,
    Cte,
    MDFe,
    NFe,
    NFSe,
    NFCe,
    SAT,
    GNRE,
    OrvBackup,
    SPED,
    ReInf,
    OrvSMS,
    Cupom,
    CopiarPara1,
    CopiarPara2,
    CopiarPara3,
    bplEspecifica,
};
constexpr size_t kQuantidadeCampos = 24;

// How typed text becomes a field's value: free text cut to the width; one character as typed;
// the S/N rule of the flags (upper-cased; whatever is not "N" becomes "S").
enum class Digitacao { Livre, UmCaractere, SimNao };

struct DefinicaoCampo {
    const wchar_t* nome;
    size_t largura;
    Digitacao digitacao;
    // Titles and layout of the field's grid column.
    const wchar_t* titulo;
    int larguraColuna;  // 0: the grid's default width
    bool celulasCentradas;
    bool tituloCentrado;
};
const DefinicaoCampo& Definicao(Campo campo);
// The grid's columns, in the order they are shown.
extern const std::array<Campo, kQuantidadeCampos> kOrdemColunas;

// One configuration row: one value per field.
class Configuracao {
public:
    const std::wstring& operator[](Campo campo) const { return valores_[static_cast<size_t>(campo)]; }
    // Stores the value cut to the field's width, as the table does with every value.
    void Define(Campo campo, const std::wstring& valor);
    bool operator==(const Configuracao&) const = default;

private:
    std::array<std::wstring, kQuantidadeCampos> valores_;
};

// The in-memory table shown in the grid. Before every post the post rule sets CopiarPara1 to the
// build share followed by Produto, a backslash and Descricao; without a build share (the build
// server is not configured) CopiarPara1 is left as it is, and saving is refused.
class TabelaConfiguracoes : public ui::FonteGrade {
public:
    // The build share, ending with a backslash, or empty when unknown.
    void SetCompartilhamento(std::wstring sCompartilhamento) { compartilhamento_ = std::move(sCompartilhamento); }
    const std::wstring& Compartilhamento() const { return compartilhamento_; }

    const std::vector<Configuracao>& Linhas() const { return linhas_; }
    const Configuracao& Atual() const { return linhas_.at(static_cast<size_t>(atual_)); }
    void Clear();
    void Append();  // a new row at the end, being inserted
    // Stores a value in the current row as it comes (no typing rule), which goes into edit.
    void SetCampo(Campo campo, const std::wstring& valor);
    void First() { Move(linhas_.empty() ? -1 : 0); }

    int RecordCount() const override { return static_cast<int>(linhas_.size()); }
    int RecNo() const override { return atual_; }
    std::wstring Valor(int linha, int campo) const override;
    void Move(int linha) override;
    void SetText(int campo, const std::wstring& texto) override;
    void Insert() override;
    void Delete() override;
    void Post() override;
    void Cancel() override;
    bool EmEdicao() const override { return estado_ != Estado::Navegando; }

private:
    enum class Estado { Navegando, Editando, Inserindo };
    Configuracao& Corrente();
    void Edit();

    std::vector<Configuracao> linhas_;
    int atual_ = -1;
    Estado estado_ = Estado::Navegando;
    Configuracao original_;  // the current row as it was before its edit
    std::wstring compartilhamento_;
};

// The value the S/N rule stores for typed text.
std::wstring RegraSimNao(const std::wstring& texto);

// The kinds of line of the file, told apart by their beginning in this order: a "[" first (exact),
// then "add=\\bpl_", "remove=\\bpl_", "remove=", "add=", "copiar=", "produto=" (ASCII case
// ignored); every other line is Outra.
enum class TipoLinha { Secao, AddCliente, RemoveCliente, Remove, Add, Copiar, Produto, Outra };
TipoLinha ClassificaLinha(const std::wstring& linha);
// What a section line names: the line without any "[" or "]".
std::wstring NomeDaSecao(const std::wstring& linha);
// The text after the first "=" of a line, up to 500 characters (a remove/add value keeps its
// leading backslash).
std::wstring ValorDaLinha(const std::wstring& linha);

// The table from the file's lines, appended to `tabela`, which ends on its first row. A line that
// cannot be handled (a flag naming no field; a product, flag, copy or matching customer line
// before the first section) throws os::Exception "Falha ao carregar " + the line, with the rows read
// so far left in the table. `bpls`: the customer-package table (customer folder, backslash,
// package file).
void CarregaLinhas(TabelaConfiguracoes& tabela, const std::vector<std::wstring>& linhas,
                   std::span<const std::wstring_view> bpls);

// The file's lines for these rows: 55 per row.
std::vector<std::wstring> LinhasDoArquivo(const std::vector<Configuracao>& linhas,
                                          std::span<const std::wstring_view> bpls);

// Throws os::Exception naming the setting sServidorCompilacao when there is no build share.
void VerificaCompartilhamento(const std::wstring& sCompartilhamento);
// Throws os::Exception naming the row (from 1) and the field's column of the first value for which
// `cabe` is false: what the file's code page cannot hold is refused, never replaced.
void VerificaPaginaDeCodigo(const std::vector<Configuracao>& linhas,
                            const std::function<bool(const std::wstring&)>& cabe);

// The customer folder of a customer-package entry: its text before the first backslash.
std::wstring_view NomeCliente(std::wstring_view entrada);

}  // namespace release
