#pragma once
// The one pair of text-file functions: files are written in the ANSI code page with CR LF after
// every line and no byte-order mark; files are read as UTF-8 or UTF-16 when a byte-order mark says
// so, else as ANSI.
#include <optional>
#include <string>
#include <vector>

namespace os {

// Throws EOSError when the file cannot be written.
void GravaLinhas(const std::wstring& caminho, const std::vector<std::wstring>& linhas);
// Throws EOSError when the file cannot be read. Lines end at CR LF, LF or a lone CR.
std::vector<std::wstring> LeLinhas(const std::wstring& caminho);
std::wstring DecodificaTexto(const std::string& bytes);
// Splits text into lines at CR LF, LF or a lone CR; a final line break adds no empty line.
std::vector<std::wstring> DivideLinhas(const std::wstring& texto);
std::string ParaAnsi(const std::wstring& texto);
// The text in the ANSI code page, or nullopt when a character has no exact place there (no
// look-alike is ever taken in its stead).
std::optional<std::string> ParaAnsiExato(const std::wstring& texto);
// Writes the lines into a new file beside `caminho` and puts it in the old file's place in one
// step, so the old file stays whole whatever fails. Throws Exception when a line has a character
// the ANSI code page cannot hold (nothing is written), EOSError when the file cannot be written
// or replaced (a read-only file, a folder without write access).
void GravaLinhasSubstituindo(const std::wstring& caminho, const std::vector<std::wstring>& linhas);

}  // namespace os
