#pragma once
// The one set of text-file functions: files are written in the ANSI code page with CR LF after
// every line and no byte-order mark; files are read as UTF-8 or UTF-16 when a byte-order mark says
// so, else as ANSI. A character the code page cannot hold is an error, never a look-alike: "Łódź"
// written as "Lodz" is another path, and a fullwidth quote written as '"' ends a quoted name.
#include <optional>
#include <string>
#include <vector>

#include "os/Handle.h"

namespace os {

// Throws os::EOSError when the file cannot be written, os::Exception naming the file and the line when a
// line has a character the ANSI code page cannot hold (nothing is written then).
void GravaLinhas(const std::wstring& caminho, const std::vector<std::wstring>& linhas);
// A batch file, in the OEM code page the command interpreter reads batch files in; the same errors.
void GravaBatch(const std::wstring& caminho, const std::vector<std::wstring>& linhas);
// A batch file whose first line, in ASCII, switches the interpreter to another code page (chcp):
// cmd reads every later line in that code page, so the whole file is written in it. The same errors.
void GravaBatchNaPagina(const std::wstring& caminho, const std::vector<std::wstring>& linhas, unsigned paginaCodigo);
// True when every line can be written exactly into a batch file.
bool CabeEmBatch(const std::vector<std::wstring>& linhas);
// True when the text can be written exactly into a text file.
bool CabeEmAnsi(const std::wstring& texto);
// Throws os::EOSError when the file cannot be read. Lines end at CR LF, LF or a lone CR.
std::vector<std::wstring> LeLinhas(const std::wstring& caminho);
std::wstring DecodificaTexto(const std::string& bytes);
// Splits text into lines at CR LF, LF or a lone CR; a final line break adds no empty line.
std::vector<std::wstring> DivideLinhas(const std::wstring& texto);
// The text in the ANSI code page; os::Exception when a character has no exact form there.
std::string ParaAnsi(const std::wstring& texto);
// Writes the lines into a new file beside `caminho` and puts it in the old file's place in one
// step, so the old file stays whole whatever fails. Throws os::Exception when a line has a character
// the ANSI code page cannot hold (nothing is written), os::EOSError when the file cannot be written
// or replaced (a read-only file, a folder without write access).
void GravaLinhasSubstituindo(const std::wstring& caminho, const std::vector<std::wstring>& linhas);

// The text with every character the ANSI code page cannot hold written as <U+XXXX> (a pair of
// surrogates as one code point): exact and readable, for a record that must not stop at a name it
// cannot spell.
std::wstring AnsiComEscapes(const std::wstring& texto);

// A text file that grows one line at a time (a record of a run), others may read it meanwhile. Each
// line goes to the system as it is written, with nothing kept in the program, so a crash leaves
// every line written before it.
class ArquivoDeAcrescimo {
public:
    enum class Abertura {
        // A file made here and now: one already at the name (a file or a link someone put there) is
        // an error, never written through.
        Novo,
        // A file a person named: appended to when it exists, made when missing; a link (a reparse
        // point, or a second name of a file kept elsewhere) is refused, since the program runs
        // elevated and the link could lead its writes into any file.
        AcrescentaOuCria,
    };
    // Throws os::EOSError when the file cannot be opened, os::Exception when it is a link.
    ArquivoDeAcrescimo(const std::wstring& caminho, Abertura abertura);
    // The same errors as GravaLinhas.
    void AcrescentaLinha(const std::wstring& linha);
    const std::wstring& Caminho() const { return caminho_; }

private:
    std::wstring caminho_;
    os::HandleKernel arquivo_;
};

}  // namespace os
