/*
 * Turns the archiver's command line into a Pedido. DivideLinhaComando splits the raw line into
 * words, InterpretaLinhaComando reads the command, switches and names from those words, and
 * NomeDoArquivo gives the file to write. Names are compared with Igual, which folds only ASCII
 * letters, and every error is an os::Exception.
 */
#include "empacotador/LinhaComando.h"

#include "os/Excecoes.h"

namespace empacotador {

namespace {

// Lengths must match first. Then characters are compared one by one with A-Z folded to lower case;
// accented letters must match exactly.
bool Igual(const std::wstring& a, const wchar_t* b) {
    std::wstring_view vb(b);
    if (a.size() != vb.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = vb[i];
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x + 0x20);
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y + 0x20);
        if (x != y) return false;
    }
    return true;
}

bool ComecaCom(const std::wstring& texto, const wchar_t* prefixo) {
    size_t n = std::wstring_view(prefixo).size();
    return texto.size() >= n && Igual(texto.substr(0, n), prefixo);
}

// The empty value is checked before the repeat, so a bare "-z" always reports the missing file.
void GuardaArquivo(std::wstring& campo, const std::wstring& chave, const std::wstring& valor) {
    if (valor.empty()) throw os::Exception(L"Falta o nome do arquivo depois de " + chave + L".");
    if (!campo.empty()) throw os::Exception(L"A chave " + chave + L" foi informada mais de uma vez.");
    campo = valor;
}

}  // namespace

std::vector<std::wstring> DivideLinhaComando(const std::wstring& linha) {
    std::vector<std::wstring> argumentos;
    std::wstring atual;
    bool temArgumento = false, entreAspas = false;
    for (wchar_t c : linha) {
        if (c == L'"') {
            entreAspas = !entreAspas;
            temArgumento = true;
        } else if ((c == L' ' || c == L'\t') && !entreAspas) {
            if (temArgumento) argumentos.push_back(atual);
            atual.clear();
            temArgumento = false;
        } else {
            atual += c;
            temArgumento = true;
        }
    }
    if (temArgumento) argumentos.push_back(atual);
    // The first word is the program's own name.
    if (!argumentos.empty()) argumentos.erase(argumentos.begin());
    return argumentos;
}

Pedido InterpretaLinhaComando(const std::vector<std::wstring>& argumentos) {
    if (argumentos.empty() || !Igual(argumentos[0], L"a"))
        throw os::Exception(L"Uso: Empacotador a [chaves] arquivo origens... (o único comando é \"a\").");
    Pedido pedido;
    bool chaves = true;
    for (size_t i = 1; i < argumentos.size(); ++i) {
        const std::wstring& arg = argumentos[i];
        // After "--" every word is positional, even one starting with a dash.
        if (chaves && arg == L"--") {
            chaves = false;
        } else if (chaves && !arg.empty() && arg[0] == L'-') {
            // These are accepted only exactly as written; "-ep1x" falls through to the
            // unknown-switch error.
            if (Igual(arg, L"-ep1") || Igual(arg, L"-ol") || Igual(arg, L"-o+") || Igual(arg, L"-s")) {
                // Fixed behaviour here; see the header.
            } else if (Igual(arg, L"-sfx")) {
                pedido.sfx = true;
            } else if (Igual(arg, L"-r")) {
                pedido.recursivo = true;
            } else if (Igual(arg, L"-ibck")) {
                pedido.silencioso = true;
            } else if (ComecaCom(arg, L"-iimg")) {
                // The value is the rest of the same word, with no blank in between: -iimgFoto.bmp.
                GuardaArquivo(pedido.imagem, L"-iimg", arg.substr(5));
            } else if (ComecaCom(arg, L"-iicon")) {
                GuardaArquivo(pedido.icone, L"-iicon", arg.substr(6));
            } else if (ComecaCom(arg, L"-z")) {
                GuardaArquivo(pedido.roteiro, L"-z", arg.substr(2));
            } else if (ComecaCom(arg, L"-x")) {
                if (arg.size() == 2) throw os::Exception(L"Falta a máscara depois de -x.");
                pedido.exclusoes.push_back(arg.substr(2));
            } else {
                throw os::Exception(L"Chave desconhecida: " + arg);
            }
        } else if (pedido.arquivo.empty()) {
            if (arg.empty()) throw os::Exception(L"O nome do arquivo a criar está vazio.");
            pedido.arquivo = arg;
        } else {
            if (arg.empty()) throw os::Exception(L"Uma das origens está vazia.");
            pedido.origens.push_back(arg);
        }
    }
    if (pedido.arquivo.empty()) throw os::Exception(L"Falta o nome do arquivo a criar.");
    if (pedido.origens.empty()) throw os::Exception(L"Falta o que empacotar (pastas ou arquivos).");
    // This is checked after the loop, so -sfx may come after -z.
    if (!pedido.sfx && !(pedido.imagem.empty() && pedido.icone.empty() && pedido.roteiro.empty()))
        throw os::Exception(L"As chaves -z, -iimg e -iicon só valem com -sfx.");
    return pedido;
}

std::wstring NomeDoArquivo(const Pedido& pedido) {
    const wchar_t* extensao = pedido.sfx ? L".exe" : L".zip";
    const std::wstring& nome = pedido.arquivo;
    // Example: "Atualiza" without -sfx becomes "Atualiza.zip", while "Setup.EXE" with -sfx stays
    // as given.
    bool temExtensao = nome.size() >= 4 && Igual(nome.substr(nome.size() - 4), extensao);
    return temExtensao ? nome : nome + extensao;
}

}  // namespace empacotador
