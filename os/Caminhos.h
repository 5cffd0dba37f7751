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
// Upper and lower case by Windows' invariant rules.
std::wstring Maiusculas(const std::wstring& texto);
std::wstring Minusculas(const std::wstring& texto);

}  // namespace os
