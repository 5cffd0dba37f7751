/*
 * Keeps the release configuration table: one row of field values per section of a sectioned text
 * file, with a cursor and browse, edit and insert states. CarregaLinhas reads the file's lines
 * into the table, appending a row at each section header and writing flags, the customer, copy
 * targets and the product into the current row. LinhasDoArquivo writes rows back as Add/remove
 * lines in a fixed order. Every stored value is cut to its field's width. Post fills CopiarPara1
 * from the share, product and description whenever a share is set.
 */
#include "release/ConfigVersoes.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "base/Texto.h"
#include "os/Excecoes.h"

namespace release {

namespace {

// Position i describes Campo i, because both Definicao and CampoPeloNome convert between the two
// by casting. The width caps what Define stores: a 60-character Descricao keeps 50.
const DefinicaoCampo kCampos[kQuantidadeCampos] = {
    {L"Descricao", 50, Digitacao::Livre},    {L"Produto", 50, Digitacao::Livre},
    {L"BaseVazia", 1, Digitacao::SimNao},    {L"Versao_Componentes", 1, Digitacao::SimNao},
    {L"Versao_DLL", 1, Digitacao::SimNao},   {L"Versao_Sistema", 1, Digitacao::SimNao},
    {L"Firebird", 1, Digitacao::SimNao},     {L"Firebird_Exe", 1, Digitacao::UmCaractere},
    {L"Cte", 1, Digitacao::SimNao},          {L"MDFe", 1, Digitacao::SimNao},
    {L"NFe", 1, Digitacao::SimNao},          {L"NFSe", 1, Digitacao::SimNao},
    {L"NFCe", 1, Digitacao::SimNao},         {L"SAT", 1, Digitacao::UmCaractere},
    {L"GNRE", 1, Digitacao::SimNao},         {L"OrvBackup", 1, Digitacao::SimNao},
    {L"SPED", 1, Digitacao::SimNao},         {L"ReInf", 1, Digitacao::UmCaractere},
    {L"OrvSMS", 1, Digitacao::SimNao},       {L"Cupom", 1, Digitacao::SimNao},
    {L"CopiarPara1", 200, Digitacao::Livre}, {L"CopiarPara2", 300, Digitacao::Livre},
    {L"CopiarPara3", 300, Digitacao::Livre}, {L"bplEspecifica", 100, Digitacao::Livre},
};

// The flag lines of a section before its customer lines, with the package folder each names.
const struct {
    Campo campo;
    // This is the spelling written after "=\", which differs from the field name for Cte ("CTe")
    // and SPED ("Sped").
    const wchar_t* pasta;
} kPastasAntesDosClientes[] = {
    {Campo::BaseVazia, L"BaseVazia"},
    {Campo::Versao_Componentes, L"Versao_Componentes"},
    {Campo::Cte, L"CTe"},
    {Campo::Versao_DLL, L"Versao_DLL"},
    {Campo::Firebird, L"Firebird"},
    {Campo::Firebird_Exe, L"Firebird_Exe"},
    {Campo::GNRE, L"GNRE"},
    {Campo::MDFe, L"MDFe"},
    {Campo::NFCe, L"NFCe"},
    {Campo::SAT, L"SAT"},
    {Campo::NFe, L"NFe"},
    {Campo::NFSe, L"NFSe"},
    {Campo::Versao_Sistema, L"Versao_Sistema"},
    {Campo::OrvBackup, L"OrvBackup"},
    {Campo::OrvSMS, L"OrvSMS"},
    {Campo::SPED, L"Sped"},
    {Campo::ReInf, L"ReInf"},
};

// Add and Remove lines also take at most this much after their prefix.
constexpr size_t kLimiteValor = 500;  // what is taken of a flag, copy or product line

// Lower case for the ASCII letters alone: the line kinds are told apart by ASCII beginnings.
std::wstring MinusculasAscii(std::wstring texto) {
    // For example, "ADD=" becomes "add=", while letters outside ASCII stay as they are.
    for (wchar_t& c : texto)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return texto;
}

// Used for field names, so "versao_dll" finds Versao_DLL.
bool MesmoNomeAscii(const std::wstring& a, const std::wstring& b) { return MinusculasAscii(a) == MinusculasAscii(b); }

std::wstring Trecho(const std::wstring& linha, size_t inicio, size_t tamanho) {
    // A start past the end would make substr throw; here it gives empty, e.g. "add=" (4
    // characters) read from position 5.
    return inicio < linha.size() ? linha.substr(inicio, tamanho) : std::wstring();
}

std::wstring Marca(bool adiciona) { return adiciona ? L"Add" : L"remove"; }

// An Add or Remove line naming no field aborts the whole load with the line's text.
Campo CampoPeloNome(const std::wstring& nome, const std::wstring& linha) {
    for (size_t i = 0; i < kQuantidadeCampos; ++i)
        if (MesmoNomeAscii(nome, kCampos[i].nome)) return static_cast<Campo>(i);
    throw os::Exception(L"Falha ao carregar " + linha);
}

}  // namespace

// There is no bounds check: campo must be below kQuantidadeCampos.
const DefinicaoCampo& Definicao(Campo campo) { return kCampos[static_cast<size_t>(campo)]; }

void Configuracao::Define(Campo campo, const std::wstring& valor) {
    // A width-1 field given "Sim" stores "S".
    valores_[static_cast<size_t>(campo)] = valor.substr(0, Definicao(campo).largura);
}

// Empty text and anything not starting with n or N give "S": "não" gives "N", "x" gives "S".
std::wstring RegraSimNao(const std::wstring& texto) {
    std::wstring valor = texto.substr(0, 1);
    for (wchar_t& c : valor) c = static_cast<wchar_t>(std::towupper(c));
    return valor == L"N" ? valor : L"S";
}

// "Loja\a.bpl" gives "Loja"; an entry without a backslash is returned whole, since find gives
// npos.
std::wstring_view NomeCliente(std::wstring_view entrada) { return entrada.substr(0, entrada.find(L'\\')); }

// --- the table ---

void TabelaConfiguracoes::Clear() {
    linhas_.clear();
    atual_ = -1;
    estado_ = Estado::Navegando;
}

Configuracao& TabelaConfiguracoes::Corrente() {
    if (atual_ < 0) throw os::Exception(L"Não há registro atual na tabela de configurações.");
    return linhas_[static_cast<size_t>(atual_)];
}

void TabelaConfiguracoes::Edit() {
    // Only the first Edit takes the snapshot that Cancel restores; a later Edit, or one during an
    // insert, keeps it.
    if (estado_ != Estado::Navegando) return;
    original_ = Corrente();
    estado_ = Estado::Editando;
}

void TabelaConfiguracoes::Append() {
    // The pending row is posted first, so its CopiarPara1 is filled before the cursor leaves it.
    Post();
    linhas_.emplace_back();
    atual_ = RecordCount() - 1;
    estado_ = Estado::Inserindo;
}

void TabelaConfiguracoes::Insert() {
    Post();
    // The new row goes before the current one, or at the end when there is no current row.
    int posicao = atual_ < 0 ? RecordCount() : atual_;
    linhas_.insert(linhas_.begin() + posicao, Configuracao());
    atual_ = posicao;
    estado_ = Estado::Inserindo;
}

void TabelaConfiguracoes::SetCampo(Campo campo, const std::wstring& valor) {
    Corrente();  // there must be a row to write to
    Edit();
    Corrente().Define(campo, valor);
}

void TabelaConfiguracoes::SetText(int campo, const std::wstring& texto) {
    auto qual = static_cast<Campo>(campo);
    // For a yes/no field, "não" is stored as "N"; other fields keep the text as given, apart from
    // the width cut.
    SetCampo(qual, Definicao(qual).digitacao == Digitacao::SimNao ? RegraSimNao(texto) : texto);
}

std::wstring TabelaConfiguracoes::Valor(int linha, int campo) const {
    // A bad row index makes at() throw out_of_range; the field index is cast without a check.
    return linhas_.at(static_cast<size_t>(linha))[static_cast<Campo>(campo)];
}

void TabelaConfiguracoes::Move(int linha) {
    // Moving to the current row neither posts nor checks; -1 is allowed and leaves no current row.
    if (linha == atual_) return;
    if (linha < -1 || linha >= RecordCount()) throw os::Exception(L"Registro fora da tabela de configurações.");
    Post();
    atual_ = linha;
}

void TabelaConfiguracoes::Post() {
    if (estado_ == Estado::Navegando) return;
    Configuracao& linha = Corrente();
    // With share "S\", product "P" and description "D", the value is "S\P\D" cut to 200
    // characters. Loaded rows are still being inserted when they are posted, so their first Copiar
    // value is replaced here.
    if (!compartilhamento_.empty())
        linha.Define(Campo::CopiarPara1, compartilhamento_ + linha[Campo::Produto] + L"\\" + linha[Campo::Descricao]);
    estado_ = Estado::Navegando;
}

void TabelaConfiguracoes::Cancel() {
    if (estado_ == Estado::Editando) Corrente() = original_;
    if (estado_ == Estado::Inserindo) {
        // Cancelling the only row's insert leaves atual_ = min(0, -1) = -1; cancelling on the last
        // row steps back one.
        linhas_.erase(linhas_.begin() + atual_);
        atual_ = std::min(atual_, RecordCount() - 1);
    }
    estado_ = Estado::Navegando;
}

void TabelaConfiguracoes::Delete() {
    // Any pending edit is dropped without Post.
    if (atual_ < 0) return;
    linhas_.erase(linhas_.begin() + atual_);
    atual_ = std::min(atual_, RecordCount() - 1);
    estado_ = Estado::Navegando;
}

// --- the file ---

TipoLinha ClassificaLinha(const std::wstring& linha) {
    if (!linha.empty() && linha[0] == L'[') return TipoLinha::Secao;
    // Twelve characters cover the longest beginning, "remove=\bpl_".
    const std::wstring inicio = MinusculasAscii(linha.substr(0, 12));
    // The customer beginnings come first, so "Add=\BPL_X" is read as AddCliente and not as Add.
    const std::pair<std::wstring_view, TipoLinha> kInicios[] = {
        {L"add=\\bpl_", TipoLinha::AddCliente}, {L"remove=\\bpl_", TipoLinha::RemoveCliente},
        {L"remove=", TipoLinha::Remove},        {L"add=", TipoLinha::Add},
        {L"copiar=", TipoLinha::Copiar},        {L"produto=", TipoLinha::Produto},
    };
    for (const auto& [prefixo, tipo] : kInicios)
        if (inicio.starts_with(prefixo)) return tipo;
    return TipoLinha::Outra;
}

std::wstring NomeDaSecao(const std::wstring& linha) {
    std::wstring nome = linha;
    // Brackets are removed anywhere in the line: "[Loja [1]]" gives "Loja 1".
    std::erase_if(nome, [](wchar_t c) { return c == L'[' || c == L']'; });
    return nome;
}

std::wstring ValorDaLinha(const std::wstring& linha) {
    const size_t igual = linha.find(L'=');
    // A line without "=", or with "=" as its last character, gives empty.
    return igual == std::wstring::npos ? std::wstring() : Trecho(linha, igual + 1, kLimiteValor);
}

void CarregaLinhas(TabelaConfiguracoes& tabela, const std::vector<std::wstring>& linhas,
                   std::span<const std::wstring_view> bpls) {
    for (const std::wstring& linha : linhas) {
        // A line that names something to write has no row to go into before the first section.
        auto grava = [&](Campo campo, const std::wstring& valor) {
            if (tabela.RecNo() < 0) throw os::Exception(L"Falha ao carregar " + linha);
            tabela.SetCampo(campo, valor);
        };
        switch (ClassificaLinha(linha)) {
        case TipoLinha::Secao:
            tabela.Append();
            tabela.SetCampo(Campo::Descricao, NomeDaSecao(linha));
            break;
        case TipoLinha::AddCliente: {
            // This skips "add=\bpl_" (9 characters) and keeps up to 100, the width of
            // bplEspecifica. Only a name that is a known customer is stored, and a later customer
            // line in the same section replaces the earlier one.
            const std::wstring cliente = Trecho(linha, 9, 100);
            for (std::wstring_view entrada : bpls)
                if (NomeCliente(entrada) == cliente) grava(Campo::bplEspecifica, cliente);
            break;
        }
        case TipoLinha::Remove:  // the character after "=" (normally a backslash) is skipped
            // The value starts at 8, which is the 7 characters of "remove=" plus one.
            grava(CampoPeloNome(Trecho(linha, 8, kLimiteValor), linha), L"N");
            break;
        case TipoLinha::Add:
            // The value starts at 5, which is the 4 characters of "add=" plus one.
            grava(CampoPeloNome(Trecho(linha, 5, kLimiteValor), linha), L"S");
            break;
        case TipoLinha::Copiar: {
            const std::wstring destino = base::Apara(ValorDaLinha(linha));
            if (destino.empty()) break;
            // The check comes before Atual() is read, which happens before grava could check.
            if (tabela.RecNo() < 0) throw os::Exception(L"Falha ao carregar " + linha);
            // The destination goes into the first empty copy field; a fourth Copiar line in a
            // section is dropped.
            for (Campo copia : {Campo::CopiarPara1, Campo::CopiarPara2, Campo::CopiarPara3})
                if (tabela.Atual()[copia].empty()) {
                    grava(copia, destino);
                    break;
                }
            break;
        }
        case TipoLinha::Produto:
            // Unlike a Copiar destination, the product is stored untrimmed.
            grava(Campo::Produto, ValorDaLinha(linha));
            break;
        case TipoLinha::RemoveCliente:
        // Remove lines for customers are ignored: a customer without an Add line stays unselected.
        case TipoLinha::Outra:
            break;
        }
    }
    // Posts the last section's row, which no later Append posted.
    tabela.Post();
    tabela.First();
}

std::vector<std::wstring> LinhasDoArquivo(const std::vector<Configuracao>& linhas,
                                          std::span<const std::wstring_view> bpls) {
    std::vector<std::wstring> arquivo;
    // 23 fixed lines per row: the header, Produto, the 17 flags, Cupom and the 3 Copiar lines,
    // plus one line per customer entry.
    arquivo.reserve(linhas.size() * (23 + bpls.size()));
    auto pasta = [&](const Configuracao& linha, Campo campo, std::wstring_view nome) {
        // Any value other than exactly "N" writes Add, including an empty value or a one-character
        // value such as "X".
        arquivo.push_back(Marca(linha[campo] != L"N") + L"=\\" + std::wstring(nome));
    };
    for (const Configuracao& linha : linhas) {
        arquivo.push_back(L"[" + linha[Campo::Descricao] + L"]");
        arquivo.push_back(L"Produto=" + linha[Campo::Produto]);
        for (const auto& flag : kPastasAntesDosClientes) pasta(linha, flag.campo, flag.pasta);

        // A customer's own folder name selects that customer's entries alone; any other text
        // selects every entry whose whole text holds it.
        const std::wstring& bpl = linha[Campo::bplEspecifica];
        // With entries "Loja\a" and "Loja2\b", the value "Loja" selects only the first entry,
        // while "oja" selects both. Each entry writes its own line, so a customer with two entries
        // gets two.
        const bool cliente = std::any_of(bpls.begin(), bpls.end(),
                                         [&](std::wstring_view entrada) { return NomeCliente(entrada) == bpl; });
        for (std::wstring_view entrada : bpls) {
            bool adiciona =
                !bpl.empty() && (cliente ? NomeCliente(entrada) == bpl : entrada.find(bpl) != std::wstring_view::npos);
            arquivo.push_back(Marca(adiciona) + L"=\\BPL_" + std::wstring(NomeCliente(entrada)));
        }

        pasta(linha, Campo::Cupom, L"Cupom");
        for (Campo copia : {Campo::CopiarPara1, Campo::CopiarPara2, Campo::CopiarPara3})
            arquivo.push_back(L"Copiar=" + linha[copia]);
    }
    return arquivo;
}

void VerificaCompartilhamento(const std::wstring& sCompartilhamento) {
    if (sCompartilhamento.empty())
        throw os::Exception(
            L"As configurações não foram salvas: o servidor de compilação (sServidorCompilacao) não está "
            L"configurado, e CopiarPara1 não teria o compartilhamento \"compilado\" desse servidor. Defina "
            L"sServidorCompilacao em Instalador_Orvana.ini.");
}

std::optional<ValorForaDaPagina> ValorForaDaPaginaDeCodigo(const std::vector<Configuracao>& linhas,
                                                           std::span<const Campo> campos,
                                                           const std::function<bool(const std::wstring&)>& cabe) {
    // Returns the first value that does not fit, searching rows in order and the fields in the
    // order given.
    for (size_t i = 0; i < linhas.size(); ++i)
        for (Campo campo : campos)
            if (!cabe(linhas[i][campo])) return ValorForaDaPagina{i, campo};
    return std::nullopt;
}

}  // namespace release
