#pragma once
// Windows path names as text: splitting them as Windows path functions do, their final backslash,
// and comparing names as the file system does (letter case ignored). Touches no file; builds and is
// tested without Windows too.
#include <string>

namespace os {

// Text before and including the last backslash or colon.
std::wstring ExtraiPasta(const std::wstring& caminho);
std::wstring ExtraiNomeArquivo(const std::wstring& caminho);
// The extension with its dot (".txt"), empty when there is none.
std::wstring ExtraiExtensao(const std::wstring& caminho);
std::wstring ComBarraFinal(const std::wstring& pasta);
// Without its final backslashes; a drive's root ("C:\") keeps its own.
std::wstring SemBarraFinal(const std::wstring& pasta);

// Case-insensitive comparison by Windows' own rules for file names (ordinal, per UTF-16 unit).
bool MesmoNome(const std::wstring& a, const std::wstring& b);
// Letter case for file-name comparisons that must give the same answer on every build: ASCII and
// Latin-1 (every letter of Portuguese names); other characters stay as they are.
std::wstring MaiusculasDeNome(const std::wstring& texto);
// Names in the order a folder listing sorts them: ordinal, letter case ignored.
bool AntesNoNome(const std::wstring& a, const std::wstring& b);
// Upper and lower case by Windows' invariant rules (natively: MaiusculasDeNome and ASCII lower case).
std::wstring Maiusculas(const std::wstring& texto);
std::wstring Minusculas(const std::wstring& texto);

}  // namespace os
