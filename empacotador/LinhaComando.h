#pragma once
// The command line of the archiver: the command "a" (add, creating the archive), switches, the
// archive's name and the sources. The switches are the ones the release's batch files use:
//   -ep1  names relative to each source's own folder (the only way names are stored here)
//   -sfx  a self-extracting program (the extractor with the zip appended); without it a plain zip
//   -ol   links are never followed (a link inside a source is refused; see Empacota.cpp)
//   -ibck background: nothing is printed but errors
//   -o+   an existing archive of the same name is replaced (it always is)
//   -s    solid (accepted: a zip has no solid mode)
//   -r    sources that are folders are walked with all their sub-folders
//   -x<mask> leaves out what the mask matches (empacotador/Nomes.h), several allowed
//   -z<file> the extractor's script; -iimg<file> its picture (.bmp); -iicon<file> its icon (.ico)
// Switch names are matched without regard to case. "--" ends the switches.
#include <string>
#include <vector>

namespace empacotador {

struct Pedido {
    std::wstring arquivo;  // as given; see NomeDoArquivo
    std::vector<std::wstring> origens;
    std::vector<std::wstring> exclusoes;
    std::wstring roteiro, imagem, icone;  // empty when not given
    bool sfx = false;
    bool recursivo = false;
    bool silencioso = false;
};

// Splits a whole command line (program name first, which is dropped) into arguments by the
// rule of the batch files that start us: blanks separate, double quotes group and are removed,
// and a backslash is always just a backslash. The C runtime's rule would read the release's
// quoted folders ending in a backslash ("X:\...\Arquivos\Bpl\") as an escaped quote.
std::vector<std::wstring> DivideLinhaComando(const std::wstring& linha);

// Throws os::Exception, in Portuguese, for an unknown command or switch, a switch given twice that
// takes a file, an empty file after -z/-iimg/-iicon/-x, a missing archive name or no source.
Pedido InterpretaLinhaComando(const std::vector<std::wstring>& argumentos);

// The file to write: the name given, with ".exe" added (".zip" without -sfx) unless it already
// ends so, as the release names its update archives without an extension.
std::wstring NomeDoArquivo(const Pedido& pedido);

}  // namespace empacotador
