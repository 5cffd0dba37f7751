/*
 * Turns the arguments after "-Silencioso" into an OpcoesSilencioso in one pass and refuses the
 * first bad argument by throwing os::Exception. It also builds the usage text and the list of
 * module keys from kModulosFiscais. Module keys are only split here; checking them against the
 * table and against the package is left to the request built from these options.
 */
#include "app/OpcoesSilencioso.h"

#include <algorithm>
#include <cwctype>

#include "install/ModulosFiscais.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"

namespace app {

namespace {

// Lowercases each character with towlower, so option names and keywords match whatever case was
// typed.
std::wstring Minusculas(std::wstring texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return texto;
}

// "a, b,c" -> a, b, c; an empty text gives no key.
std::vector<std::wstring> Chaves(const std::wstring& valor) {
    // Splits at each comma, trims blanks at both ends and drops empty pieces. For example,
    // "NFe,,GNRE," gives NFe and GNRE, and a text of blanks gives nothing.
    std::vector<std::wstring> chaves;
    size_t inicio = 0;
    // The bound is <= so that the piece after the last comma is read: at that point fim is clamped
    // to size().
    while (inicio <= valor.size()) {
        size_t fim = std::min(valor.find(L',', inicio), valor.size());
        std::wstring chave = valor.substr(inicio, fim - inicio);
        chave.erase(0, chave.find_first_not_of(L' '));
        chave.erase(chave.find_last_not_of(L' ') + 1);
        if (!chave.empty()) chaves.push_back(chave);
        inicio = fim + 1;
    }
    return chaves;
}

[[noreturn]] void Recusa(const std::wstring& argumento, const std::wstring& motivo) {
    throw os::Exception(L"Opção inválida \"" + argumento + L"\": " + motivo);
}

}  // namespace

// Processes one argument at a time, in order, and stops at the first refusal. A duplicate is
// judged on the lowercased name, so "-Pasta=a -pasta=b" is refused.
OpcoesSilencioso InterpretaOpcoesSilencioso(const std::vector<std::wstring>& argumentos) {
    OpcoesSilencioso opcoes;
    std::vector<std::wstring> vistas;
    for (const std::wstring& argumento : argumentos) {
        // The help switch is taken before any other check, so it is the only option that may begin
        // with "/".
        if (argumento == L"-?" || argumento == L"/?") {
            opcoes.bAjuda = true;
            continue;
        }
        // A lone "-" is refused here as well, because a name needs at least one character after
        // the dash.
        if (argumento.size() < 2 || argumento[0] != L'-') Recusa(argumento, L"as opções começam com \"-\".");
        const size_t igual = argumento.find(L'=');
        const std::wstring nome =
            Minusculas(argumento.substr(1, igual == std::wstring::npos ? std::wstring::npos : igual - 1));
        const std::optional<std::wstring> valor =
            igual == std::wstring::npos ? std::nullopt : std::optional(argumento.substr(igual + 1));
        if (std::find(vistas.begin(), vistas.end(), nome) != vistas.end()) Recusa(argumento, L"dada mais de uma vez.");
        vistas.push_back(nome);

        if (nome == L"restaurar") {
            // "-Restaurar" with no "=" stores an empty text, which means the last run of the
            // system folder. "-Restaurar=" followed by nothing or only blanks is refused instead
            // of being read the same way.
            if (valor && valor->find_first_not_of(L' ') == std::wstring::npos)
                Recusa(argumento, L"falta a pasta da execução depois de \"=\".");
            opcoes.sRestaurar = valor.value_or(L"");
            continue;
        }
        if (nome == L"somentepacotes") {
            // This option is a bare switch: "-SomentePacotes=Sim" is refused.
            if (valor) Recusa(argumento, L"não leva valor.");
            opcoes.bSomentePacotes = true;
            continue;
        }
        // Every option from here on needs a value.
        if (!valor) Recusa(argumento, L"falta o valor depois de \"=\".");
        // Keywords are compared in lowercase, accented or not. Paths and module keys keep the text
        // as typed.
        const std::wstring minusculo = Minusculas(*valor);
        if (nome == L"tipo") {
            if (minusculo == L"primeira")
                opcoes.tipo = install::TipoDoPedido::PrimeiraInstalacao;
            else if (minusculo == L"atualizacao" || minusculo == L"atualização")
                opcoes.tipo = install::TipoDoPedido::Atualizacao;
            else if (minusculo == L"novaestacao" || minusculo == L"novaestação")
                opcoes.tipo = install::TipoDoPedido::NovaEstacao;
            else
                Recusa(argumento, L"o tipo é Primeira, Atualizacao ou NovaEstacao.");
        } else if (nome == L"firebird") {
            if (minusculo == L"sim")
                opcoes.bFirebird = true;
            else if (minusculo == L"nao" || minusculo == L"não")
                opcoes.bFirebird = false;
            else
                Recusa(argumento, L"o valor é Sim ou Nao.");
        } else if (nome == L"modulos" || nome == L"módulos") {
            // "-Modulos=" with nothing after it still sets the optional, to an empty list, which
            // chooses no module.
            opcoes.modulos = Chaves(*valor);
        } else if (nome == L"apenasdependencias" || nome == L"apenasdependências") {
            opcoes.apenasDependencias = Chaves(*valor);
            if (opcoes.apenasDependencias.empty()) Recusa(argumento, L"falta a lista de módulos.");
        } else if (nome == L"limiteprograma") {
            // A value of at most five digits keeps stoi in range. A non-numeric or overlong text
            // becomes 0 and falls into the range check: "0" and "86401" are refused, while "90"
            // gives 90 seconds.
            const bool digitos =
                !valor->empty() && valor->size() <= 5 && valor->find_first_not_of(L"0123456789") == std::wstring::npos;
            const int segundos = digitos ? std::stoi(*valor) : 0;
            if (segundos < 1 || segundos > kLimiteProgramaMaximo)
                Recusa(argumento,
                       L"o limite é um número de segundos de 1 a " + std::to_wstring(kLimiteProgramaMaximo) + L".");
            opcoes.iLimitePrograma = segundos;
        } else if (nome == L"pasta" || nome == L"backup" || nome == L"banco" || nome == L"registro") {
            // A value of only blanks is refused, so a folder or file option never holds an empty
            // path.
            if (valor->find_first_not_of(L' ') == std::wstring::npos)
                Recusa(argumento, L"falta o valor depois de \"=\".");
            auto& destino = nome == L"pasta"    ? opcoes.sPasta
                            : nome == L"backup" ? opcoes.sBackup
                            : nome == L"banco"  ? opcoes.sBanco
                                                : opcoes.sRegistro;
            // The value is stored as typed, without trimming or lowercasing.
            destino = *valor;
        } else {
            Recusa(argumento, L"opção desconhecida.");
        }
    }
    // A restore undoes a run: the installation's choices have no place beside it.
    if (opcoes.sRestaurar)
        for (const std::wstring& argumento : argumentos) {
            const std::wstring nome = Minusculas(argumento.substr(1, argumento.find(L'=') - 1));
            if (nome != L"restaurar" && nome != L"pasta" && nome != L"backup" && nome != L"registro" && nome != L"?")
                Recusa(argumento, L"não vale com -Restaurar (só -Pasta, -Backup e -Registro).");
        }
    return opcoes;
}

// Builds the list in table order, putting separador before each key except the last and
// antesDoUltimo before the last. For example, keys A, B, C with ", " and " e " give "A, B e C".
// One key gives just that key, and an empty table gives an empty text.
std::wstring ChavesDosModulos(std::wstring_view separador, std::wstring_view antesDoUltimo) {
    std::wstring lista;
    for (size_t i = 0; i < install::kModulosFiscais.size(); ++i) {
        if (i > 0) lista += i + 1 < install::kModulosFiscais.size() ? separador : antesDoUltimo;
        lista += install::kModulosFiscais[i].chaveOpcao;
    }
    return lista;
}

// The module line is built from kModulosFiscais, so the help lists whatever keys the table has.
std::wstring UsoDoModoSilencioso() {
    return L"Instalação sem janelas do Orvana 3, com as escolhas das páginas do assistente:\r\n"
           L"  Instalador_Orvana.exe -Silencioso [opções]\r\n"
           L"  -Tipo=Primeira|Atualizacao|NovaEstacao  tipo de instalação (página \"Inicio\")\r\n"
           L"  -Firebird=Sim|Nao                       instalar o Firebird (SGDB) do pacote\r\n"
           L"  -Pasta=PASTA                            diretório do sistema (padrão C:\\Norvik\\)\r\n"
           L"  -Backup=PASTA                           pasta de backup da atualização (padrão PASTA\\Backup\\)\r\n"
           L"  -Banco=CAMINHO                          1a linha do ArqCam.ini da nova estação (servidor:arquivo)\r\n"
           L"  -Modulos=" +
           ChavesDosModulos(L",", L",") +
           L"  módulos fiscais a instalar/atualizar\r\n"
           L"  -ApenasDependencias=NFe,...             só o instalador de dependências desses módulos\r\n"
           L"  -SomentePacotes                         atualiza só os módulos, não a versão do sistema\r\n"
           L"  -Registro=ARQUIVO                       registro da instalação (padrão: na pasta de backup da "
           L"execução)\r\n"
           L"  -LimitePrograma=SEGUNDOS                tempo máximo de cada programa que a instalação inicia\r\n"
           L"                                          (padrão 1800; depois dele o programa é encerrado)\r\n"
           L"  -Restaurar[=PASTA]                      em vez de instalar, desfaz a última execução do diretório\r\n"
           L"                                          do sistema (-Pasta), ou a da pasta de backup PASTA\r\n"
           L"  -?                                      esta ajuda\r\n"
           L"Sem uma opção, vale o que o assistente escolheria. Uma pergunta recebe a resposta que não muda nada\r\n"
           L"(arquivos em uso: \"Cancelar\"); avisos vão para o registro.\r\n"
           L"Códigos de saída: 0 concluído; 4 opção inválida; 5 escolha recusada pelo pacote ou pelas verificações\r\n"
           L"do assistente (nada instalado); 6 um passo da instalação falhou (também um programa que não iniciou,\r\n"
           L"terminou com código diferente de 0 ou passou do limite) ou ficaram arquivos sem copiar.\r\n"
           L"Com -Restaurar: 0 restaurada; 8 recusada (sem diário, diário danificado ou cópias de segurança\r\n"
           L"incompletas: nada foi alterado); 9 restauração incompleta (execute-a novamente).";
}

}  // namespace app
