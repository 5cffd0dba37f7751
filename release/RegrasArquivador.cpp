/*
 * Builds the archiver's command lines as plain strings. ArquivadorNoComando checks and quotes the
 * configured program, ModeloComando adds the switches and the #NOME# and #REMOVE# placeholders,
 * and the Comando functions fill those placeholders through SubstituiTodos and append the quoted
 * source paths. ArquivadorDoComando and CausaDoCodigo read back a finished command's program and
 * its exit code. No function keeps state between calls.
 */
#include "release/RegrasArquivador.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "os/Excecoes.h"

namespace release {

namespace {

// Only A to Z are folded; other letters, accented ones included, stay as they are, so every
// comparison built on this ignores ASCII case only.
wchar_t MinusculaAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

std::wstring MinusculasAscii(std::wstring texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(), MinusculaAscii);
    return texto;
}

std::wstring Aspas(const std::wstring& texto) { return L"\"" + texto + L"\""; }

}  // namespace

std::wstring ArquivadorNoComando(const std::wstring& sArquivador) {
    // An empty name, any character below blank, a double quote or a command character is refused
    // before any quoting; "a&b", for one, throws.
    const bool recusado = sArquivador.empty() || std::any_of(sArquivador.begin(), sArquivador.end(), [](wchar_t c) {
                              return c < L' ' || std::wstring_view(L"\"&|<>^%").find(c) != std::wstring_view::npos;
                          });
    if (recusado)
        throw os::Exception(L"O arquivador configurado (sArquivador) não pode ser usado numa linha de comando: \"" +
                            sArquivador + L"\". Informe só o nome ou o caminho do programa.");
    // Only a blank calls for quotes: C:\Program Files\x.exe is returned as "C:\Program
    // Files\x.exe", and a name without blanks passes as given.
    return sArquivador.find(L' ') == std::wstring::npos ? sArquivador : Aspas(sArquivador);
}

TipoArquivador ArquivadorDoComando(const std::wstring& sComando) {
    // Quoted, the program ends at the next double quote; unquoted, at the first blank. Without
    // either end, the rest of the line is taken.
    const bool entreAspas = sComando.starts_with(L'"');
    const size_t fim = entreAspas ? sComando.find(L'"', 1) : sComando.find(L' ');
    const std::wstring programa = entreAspas
                                      ? sComando.substr(1, fim == std::wstring::npos ? std::wstring::npos : fim - 1)
                                      : sComando.substr(0, fim);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole program is
    // kept; "\"C:\Tools\EMPACOTADOR.EXE\" a" gives "empacotador.exe".
    const std::wstring nome = MinusculasAscii(programa.substr(programa.find_last_of(L"\\/") + 1));
    return nome == L"empacotador.exe" || nome == L"empacotador" ? TipoArquivador::Empacotador : TipoArquivador::Externo;
}

std::wstring CausaDoCodigo(TipoArquivador tipo, int iCodigo) {
    const bool nosso = tipo == TipoArquivador::Empacotador;
    // Codes 1 and 2 are failures only for the own packer: Empacotador's 1 gives the refusal text,
    // while the outside archiver's 1 returns empty.
    if (nosso && iCodigo == 1) return L"o arquivador recusou a linha de comando (código 1)";
    if (nosso && iCodigo == 2) return L"o arquivador não conseguiu empacotar (código 2)";
    // The outside archiver's 1 is a warning: the archive is made, and the caller checks it is there.
    if (iCodigo == 0 || (!nosso && iCodigo == 1)) return {};
    // Any other code, negative ones included, is reported as a failure by its number.
    return L"o arquivador terminou com o código " + std::to_wstring(iCodigo);
}

// Without exclusions the template holds no #REMOVE#, so replacing it later changes nothing.
std::wstring ModeloComando(const std::wstring& sArquivadorNoComando, bool bComExclusoes) {
    return sArquivadorNoComando + L" a -ep1 -sfx -ol -sfx -ibck -o+" + (bComExclusoes ? L" #REMOVE#" : L"") +
           L" -s -r -z\"Config.txt\" -iimg\"norvik.bmp\" -iicon\"Icone.ico\" #NOME#";
}

std::wstring SubstituiTodos(const std::wstring& sTexto, const std::wstring& sDe, const std::wstring& sPara) {
    // An empty sDe would match at every position and never move on, so the text is returned
    // untouched.
    if (sDe.empty()) return sTexto;
    // Matches are found in the lowered copies but the pieces are cut from sTexto, so the kept text
    // keeps its case; the offsets agree because lowering only swaps single characters.
    const std::wstring texto = MinusculasAscii(sTexto), de = MinusculasAscii(sDe);
    std::wstring resultado;
    size_t inicio = 0;
    // The search resumes in the original text after each match, never inside sPara: replacing "a"
    // by "aa" in "ab" gives "aab" and stops.
    for (size_t achado; (achado = texto.find(de, inicio)) != std::wstring::npos; inicio = achado + de.size())
        resultado += sTexto.substr(inicio, achado - inicio) + sPara;
    return resultado + sTexto.substr(inicio);
}

bool NomeSimples(const std::wstring& sNome) {
    auto permitido = [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
               c == L'-' || c == L'_';
    };
    // A final dot is refused here; a name starting with a dot, such as ".ini", has an empty base
    // and is refused at the end.
    if (sNome.empty() || !std::all_of(sNome.begin(), sNome.end(), permitido) || sNome.back() == L'.') return false;
    // Windows opens a device for these names, whatever extension follows.
    const std::wstring base = MinusculasAscii(sNome.substr(0, sNome.find(L'.')));
    static const std::array<std::wstring_view, 4> kDispositivos = {L"con", L"prn", L"aux", L"nul"};
    if (std::find(kDispositivos.begin(), kDispositivos.end(), base) != kDispositivos.end()) return false;
    // Only COM1 to COM9 and LPT1 to LPT9 count as ports; COM0 and COM10 pass.
    const bool portaNumerada = base.size() == 4 && (base.starts_with(L"com") || base.starts_with(L"lpt")) &&
                               base[3] >= L'1' && base[3] <= L'9';
    return !portaNumerada && !base.empty();
}

std::wstring ComandoInstalador(const std::wstring& sModelo, const std::wstring& sNome, const std::wstring& sExclusoes,
                               const std::wstring& sPastaRelease) {
    // The placeholders are filled in before the paths follow: a folder name is never taken for one.
    std::wstring comando =
        SubstituiTodos(SubstituiTodos(sModelo, L"#NOME#", L"Instaladores\\" + sNome), L"#REMOVE#", sExclusoes);
    // The sources follow the filled template in kOrigensInstalador's order, each quoted after the
    // release folder, as in "C:\Rel\Arquivos".
    for (const wchar_t* origem : kOrigensInstalador)
        comando += L" " + Aspas(sPastaRelease + origem);
    return comando;
}

std::wstring NomeBatchInstalador(const std::wstring& sNome) {
    // The removal ignores case and position, so "Loja.EXE" gives "_O3_Loja.bat".
    return L"_O3_" + SubstituiTodos(sNome, L".exe", L"") + L".bat";
}

std::wstring ComandoArquivoAtualizacao(const std::wstring& sModelo, const std::wstring& sPastaArquivos,
                                       const std::wstring& sPasta) {
    // The folder both names the archive and, with a final backslash, is its source: "Fiscal" under
    // "C:\R\Arquivos\" packs "C:\R\Arquivos\Fiscal\".
    return SubstituiTodos(sModelo, L"#NOME#", sPasta) + L" " + Aspas(sPastaArquivos + sPasta + L"\\");
}

std::wstring ComandoDefault(const std::wstring& sModelo, const std::wstring& sPastaRelease) {
    std::wstring comando = SubstituiTodos(sModelo, L"#NOME#", L"Default");
    // The same loose files as kOrigensInstalador without the package folder and Config.txt, plus
    // Versao.txt.
    for (const wchar_t* origem : {L"GDS32.DLL", L"Instalador_Orvana.exe", L"ProgCenso.exe", L"Versao.txt"})
        comando += L" " + Aspas(sPastaRelease + origem);
    return comando;
}

std::vector<std::wstring> RoteiroAtualizacao(const std::wstring& sPasta) {
    // An empty sPasta stands for Default.exe, extracted straight into AtuaOrvAuto; any other
    // folder goes one level into Arquivos.
    return {
        L";O comentário abaixo contém comando de sequência SFX",
        L"",
        sPasta.empty() ? L"Path=.\\AtuaOrvAuto" : L"Path=.\\AtuaOrvAuto\\Arquivos\\" + sPasta,
        L"Silent=1",
        L"Overwrite=1",
        L"Title=Instalação Orvana3",
        L"Text",
        L"{",
        L"Instalação Orvana3",
        L"}",
    };
}

bool PastaSemArquivoAtualizacao(const std::wstring& sPasta) {
    // An exact comparison: "firebird" or "FIREBIRD" still gets an update archive.
    return sPasta == L"BaseVazia" || sPasta == L"Firebird" || sPasta == L"Firebird_exe";
}

}  // namespace release
