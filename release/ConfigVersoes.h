#pragma once
// The table of product configurations (one row per self-extracting installer) and its file
// _ConfigVersoes.ini. Despite the extension the file is no INI file: it is a sequence of
// sections of 55 lines each, read by the beginning of every line. Does not touch Windows.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
};
const DefinicaoCampo& Definicao(Campo campo);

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

// The in-memory table shown in the grid, in the manner of a dataset: rows of text values with a
// current row; a row being edited or inserted is posted when another row becomes current and can
// be cancelled while it is not. Before every post the post rule sets CopiarPara1 to the build
// share followed by Produto, a backslash and Descricao; without a build share (the build server is
// not configured) CopiarPara1 is left as it is, and saving is refused.
class TabelaConfiguracoes {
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

    int RecordCount() const { return static_cast<int>(linhas_.size()); }
    int RecNo() const { return atual_; }  // -1 when there is no row
    // The value of field `campo` (a Campo) of row `linha`.
    std::wstring Valor(int linha, int campo) const;
    void Move(int linha);
    // Text typed into field `campo` of the current row (the field's typing rule applies); the row
    // goes into edit.
    void SetText(int campo, const std::wstring& texto);
    void Insert();  // a new empty row before the current one (at the end when there is none)
    void Delete();
    void Post();
    void Cancel();
    bool EmEdicao() const { return estado_ != Estado::Navegando; }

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
// A value the file's code page cannot hold: it is refused, never replaced.
struct ValorForaDaPagina {
    size_t linha;  // from 0
    Campo campo;
    bool operator==(const ValorForaDaPagina&) const = default;
};
// The first value for which `cabe` is false, row by row and within a row in the order of `campos`;
// none when every value fits.
std::optional<ValorForaDaPagina> ValorForaDaPaginaDeCodigo(const std::vector<Configuracao>& linhas,
                                                           std::span<const Campo> campos,
                                                           const std::function<bool(const std::wstring&)>& cabe);

// The customer folder of a customer-package entry: its text before the first backslash.
std::wstring_view NomeCliente(std::wstring_view entrada);

}  // namespace release
