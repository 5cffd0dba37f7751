/*
 * Turns the script's lines into a Roteiro with a three-state loop: Comandos reads "name=value"
 * commands, EsperaChave waits for the "{" after a bare Text, and Texto collects lines until a line
 * that trims to "}". Blank lines and ";" comments are skipped everywhere except inside a Text
 * block, where they are kept as written. Every error names the offending line.
 */
#include "empacotador/Roteiro.h"

#include "base/Texto.h"
#include "empacotador/Nomes.h"
#include "os/Caminhos.h"
#include "os/Excecoes.h"

namespace empacotador {

namespace {

// Line numbers in messages count from 1, so index 0 is reported as "linha 1".
std::wstring Linha(size_t indice) { return L"Roteiro, linha " + std::to_wstring(indice + 1) + L": "; }

}  // namespace

Roteiro InterpretaRoteiro(const std::vector<std::wstring>& linhas) {
    Roteiro roteiro;
    enum { Comandos, EsperaChave, Texto } estado = Comandos;
    size_t inicioTexto = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        std::wstring linha = base::Apara(linhas[i]);
        // Inside the block only the trimmed "}" is recognised; lines are appended untrimmed,
        // keeping their indentation.
        if (estado == Texto) {
            if (linha == L"}") {
                estado = Comandos;
            } else {
                if (!roteiro.Text.empty()) roteiro.Text += L"\r\n";
                roteiro.Text += linhas[i];
            }
            continue;
        }
        if (linha.empty() || linha[0] == L';') continue;
        // Blank and comment lines between a bare Text and its "{" are allowed, because the skip
        // above runs first.
        if (estado == EsperaChave) {
            if (linha != L"{") throw os::Exception(Linha(i) + L"esperava \"{\" depois de Text.");
            estado = Texto;
            continue;
        }
        std::wstring minusculas = os::Minusculas(linha);
        if (minusculas == L"text" || minusculas == L"text {" || minusculas == L"text{") {
            // A later Text block replaces an earlier one instead of adding to it.
            roteiro.Text.clear();
            estado = minusculas == L"text" ? EsperaChave : Texto;
            inicioTexto = i;
            continue;
        }
        size_t igual = linha.find(L'=');
        if (igual == std::wstring::npos) throw os::Exception(Linha(i) + L"comando sem \"=\".");
        std::wstring nome = os::Minusculas(base::Apara(linha.substr(0, igual)));
        std::wstring valor = base::Apara(linha.substr(igual + 1));
        if (nome == L"path") {
            roteiro.Path = valor;
        } else if (nome == L"title") {
            roteiro.Title = valor;
        } else if (nome == L"setup") {
            // Run elevated after extracting: only ever a file of the package, by a relative name.
            if (!valor.empty() && !NomeSeguro(valor))
                throw os::Exception(Linha(i) +
                                    L"Setup deve ser o nome de um programa dentro do pacote, "
                                    L"sem caminho absoluto, disco ou \"..\".");
            roteiro.Setup = valor;
        } else if (nome == L"silent") {
            if (valor != L"0" && valor != L"1") throw os::Exception(Linha(i) + L"Silent vale 0 ou 1.");
            roteiro.Silent = valor == L"1";
        } else if (nome == L"overwrite") {
            if (valor != L"0" && valor != L"1" && valor != L"2")
                throw os::Exception(Linha(i) + L"Overwrite vale 0, 1 ou 2.");
            // The check above leaves only "0", "1" or "2", so the digit maps straight to the enum
            // value: "2" gives Manter.
            roteiro.Overwrite = static_cast<Sobrescrita>(valor[0] - L'0');
        } else {
            throw os::Exception(Linha(i) + L"comando desconhecido \"" + base::Apara(linha.substr(0, igual)) + L"\".");
        }
    }
    // An unclosed block is reported at its Text line, not at the end of the script.
    if (estado != Comandos) throw os::Exception(Linha(inicioTexto) + L"o bloco Text não foi fechado com \"}\".");
    return roteiro;
}

}  // namespace empacotador
