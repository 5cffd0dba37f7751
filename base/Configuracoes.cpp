/*
 * Reads Instalador_Orvana.ini beside the program into a Configuracoes, one name=value line at a
 * time, and supplies the two passwords, which the file may never hold. Each line is matched
 * against the FTP port and the table of text settings; a password name, an unknown name or a line
 * without = is refused, and the caller's callback decides whether a refusal throws or is only
 * reported. A password comes from the value taken out of the environment at start, then from
 * os::LeSegredo, then from what the build carries. The run's own settings are read once and kept.
 */
#include "base/Configuracoes.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "base/SenhaEmbutida.h"
#include "base/Texto.h"
#include "os/Caminhos.h"
#include "os/Credenciais.h"
#include "os/Excecoes.h"

#ifdef _WIN32
#include "os/ArquivoTexto.h"
#include "os/Arquivos.h"
#include "os/PastasEspeciais.h"
#endif

namespace base {

namespace {

constexpr wchar_t kArquivo[] = L"Instalador_Orvana.ini";

// Maps one name of the file to the Configuracoes field it sets; pasta marks a folder, which gets a
// trailing backslash.
struct Ajuste {
    const wchar_t* nome;
    std::wstring Configuracoes::*campo;
    bool pasta;
};

const Ajuste kAjustes[] = {
    {L"sServidorCompilacao", &Configuracoes::sServidorCompilacao, false},
    {L"sServidorFTP", &Configuracoes::sServidorFTP, false},
    {L"sUsuarioFTP", &Configuracoes::sUsuarioFTP, false},
    {L"sPastaFTP", &Configuracoes::sPastaFTP, false},
    {L"sPastaFontes", &Configuracoes::sPastaFontes, true},
    {L"sPastaRelease", &Configuracoes::sPastaRelease, true},
    {L"sPastaCompilado", &Configuracoes::sPastaCompilado, true},
    {L"sPastaCompiladores", &Configuracoes::sPastaCompiladores, true},
    {L"sSenhaPadraoFirebird", &Configuracoes::sSenhaPadraoFirebird, false},
    {L"sArquivoConfigVersoes", &Configuracoes::sArquivoConfigVersoes, false},
    {L"sPastaBasesVazias", &Configuracoes::sPastaBasesVazias, true},
    {L"sArquivador", &Configuracoes::sArquivador, false},
    {L"sComandoAssinatura", &Configuracoes::sComandoAssinatura, false},
};
// The only setting that is a number, so it is checked before the table of text settings.
constexpr wchar_t kPortaFTP[] = L"iPortaFTP";

// Where one password is looked for, with the slot that keeps what TomaSegredosDoAmbiente took from
// the environment.
struct Segredo {
    const wchar_t* nome;
    const wchar_t* descricao;
    const wchar_t* alvo;  // generic credential in the Windows Credential Manager
    const wchar_t* variavelAmbiente;
    std::optional<std::wstring> (*daCompilacao)();  // what the build carries, when neither has it
    std::optional<std::wstring>* tomado;             // taken out of the environment at start
};

// The FTP password has no value in the build, so LeSenha throws when neither the taken value nor
// os::LeSegredo has one.
std::optional<std::wstring> Nenhuma() { return std::nullopt; }

std::optional<std::wstring> senhaBancoTomada, senhaFTPTomada;

const Segredo kSenhaBanco{L"sSenhaBanco",       L"A senha do usuário systemuser do banco de dados",
                          L"Instalador Orvana/sSenhaBanco", L"ORVANA_SENHA_BANCO",
                          SenhaBancoEmbutida,   &senhaBancoTomada};
const Segredo kSenhaFTP{L"sSenhaFTP",     L"A senha da conta do servidor FTP", L"Instalador Orvana/sSenhaFTP",
                        L"ORVANA_SENHA_FTP", Nenhuma,                            &senhaFTPTomada};

// At most five digits, so std::stoi never sees a sign and cannot overflow: "8021" gives 8021; "0"
// and "70000" pass the digit check but fail the range; "" or "+21" give 0 and are refused.
int Porta(const std::wstring& valor, const std::wstring& onde) {
    bool numero = !valor.empty() && valor.size() <= 5 &&
                  std::all_of(valor.begin(), valor.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    int porta = numero ? std::stoi(valor) : 0;
    if (porta < 1 || porta > 65535)
        throw os::Exception(onde + L"iPortaFTP deve ser um número de 1 a 65535, e não \"" + valor + L"\".");
    return porta;
}

std::wstring OndeGuardar(const Segredo& segredo) {
    return L"grave-a no Gerenciador de Credenciais do Windows como credencial genérica \"" +
           std::wstring(segredo.alvo) + L"\"";
}

// A value taken out of the environment at start comes first, since TomaSegredosDoAmbiente has
// removed the variable itself by then; the error names where the password can be stored.
std::wstring LeSenha(const Segredo& segredo) {
    if (*segredo.tomado) return **segredo.tomado;
    if (auto senha = os::LeSegredo(segredo.alvo, segredo.variavelAmbiente)) return *senha;
    if (auto senha = segredo.daCompilacao()) return *senha;
    throw os::Exception(std::wstring(segredo.descricao) + L" (" + segredo.nome + L") não está configurada: " +
                        OndeGuardar(segredo) + L" ou defina a variável de ambiente " + segredo.variavelAmbiente + L".");
}

// One line of the file, numbered from 1, into the settings; throws os::Exception when it is refused.
void InterpretaLinha(Configuracoes& configuracoes, const std::wstring& texto, size_t numero) {
    std::wstring linha = base::Apara(texto);
    // Blank lines, ; and # comments and [section] headers are skipped, so sections change nothing:
    // a name means the same in any of them.
    if (linha.empty() || linha[0] == L';' || linha[0] == L'#' || linha[0] == L'[') return;
    // Prefix of every refusal, with the line numbered from 1, e.g. "Instalador_Orvana.ini, linha
    // 3: ".
    std::wstring onde = std::wstring(kArquivo) + L", linha " + std::to_wstring(numero) + L": ";
    // Split at the first =, both sides trimmed, so a value may hold = itself: "sPastaFTP = /a=b"
    // gives the value "/a=b".
    size_t igual = linha.find(L'=');
    if (igual == std::wstring::npos) throw os::Exception(onde + L"esperava-se nome=valor.");
    std::wstring nome = base::Apara(linha.substr(0, igual));
    std::wstring valor = base::Apara(linha.substr(igual + 1));

    if (os::MesmoNome(nome, kPortaFTP)) {
        configuracoes.iPortaFTP = Porta(valor, onde);
        return;
    }
    auto ajuste = std::find_if(std::begin(kAjustes), std::end(kAjustes),
                               [&](const Ajuste& a) { return os::MesmoNome(nome, a.nome); });
    if (ajuste != std::end(kAjustes)) {
        // E.g. C:\Fontes becomes C:\Fontes\; an empty value stays empty.
        if (ajuste->pasta && !valor.empty() && valor.back() != L'\\') valor += L'\\';
        configuracoes.*(ajuste->campo) = valor;
        return;
    }
    // A password name gets its own message pointing to the Credential Manager, instead of the
    // unknown-name refusal.
    for (const Segredo* segredo : {&kSenhaBanco, &kSenhaFTP})
        if (os::MesmoNome(nome, segredo->nome))
            throw os::Exception(onde + segredo->nome + L" é uma senha e não pode ficar neste arquivo: " +
                                OndeGuardar(*segredo) + L".");
    throw os::Exception(onde + L"não há configuração com esse nome.");
}

// The default refusal: the first refused line throws and ends the reading.
void Recusa(const std::wstring& mensagem) { throw os::Exception(mensagem); }

}  // namespace

// Empty when no build server is set, so callers get no path rather than a share without a server;
// server "srv" gives \\srv\compilado\Instalador Orvana3\.
std::wstring Configuracoes::CompartilhamentoCompilado() const {
    if (sServidorCompilacao.empty()) return {};
    return L"\\\\" + sServidorCompilacao + L"\\compilado\\Instalador Orvana3\\";
}

std::wstring Configuracoes::CompartilhamentoClientes() const {
    if (sServidorCompilacao.empty()) return {};
    return L"\\\\" + sServidorCompilacao + L"\\compilado\\Clientes\\";
}

Configuracoes InterpretaConfiguracoes(const std::vector<std::wstring>& linhas) {
    return InterpretaConfiguracoes(linhas, Recusa);
}

Configuracoes InterpretaConfiguracoes(const std::vector<std::wstring>& linhas,
                                      const std::function<void(const std::wstring&)>& aoRecusarLinha) {
    Configuracoes configuracoes;
    // All lines fill the same settings; a name repeated later overwrites the earlier value, and
    // after a refused line the next ones still apply unless the callback throws.
    for (size_t i = 0; i < linhas.size(); ++i) {
        try {
            InterpretaLinha(configuracoes, linhas[i], i + 1);
        } catch (const os::Exception& erro) {
            aoRecusarLinha(erro.Mensagem());
        }
    }
    return configuracoes;
}

#ifdef _WIN32
Configuracoes LeConfiguracoes(const std::wstring& pastaDoPrograma) {
    std::wstring arquivo = pastaDoPrograma + kArquivo;
    // A missing file gives the default settings, not an error.
    if (!os::ArquivoExiste(arquivo)) return {};
    return InterpretaConfiguracoes(os::LeLinhas(arquivo));
}

Configuracoes LeConfiguracoesComAvisos(const std::wstring& pastaDoPrograma,
                                       const std::function<void(const std::wstring&)>& aoRecusarLinha) {
    std::wstring arquivo = pastaDoPrograma + kArquivo;
    if (!os::ArquivoExiste(arquivo)) return {};
    // A failure to read the file is reported like a refused line and gives the default settings.
    try {
        return InterpretaConfiguracoes(os::LeLinhas(arquivo), aoRecusarLinha);
    } catch (const os::Exception& erro) {
        aoRecusarLinha(erro.Mensagem());
        return {};
    }
}

const Configuracoes& ConfiguracoesDaExecucao() {
    // Read on the first call with the throwing Recusa: a refused line throws out of that call, and
    // a later call tries the reading again.
    static const Configuracoes configuracoes = LeConfiguracoes(os::PastaDoPrograma());
    return configuracoes;
}
#endif

std::wstring SenhaBanco() { return LeSenha(kSenhaBanco); }
std::wstring SenhaFTP() { return LeSenha(kSenhaFTP); }

// Must run before any password is read or any process is started; each variable's value moves into
// its slot.
void TomaSegredosDoAmbiente() {
    for (const Segredo* segredo : {&kSenhaBanco, &kSenhaFTP})
        *segredo->tomado = os::RetiraDoAmbiente(segredo->variavelAmbiente);
}

}  // namespace base
