#pragma once
// The manifest of a package: every file of an installer (or of the update set) with its size and
// SHA-256, so a package damaged on its way (a USB stick, a network copy, a cut download) or changed
// afterwards is refused before anything is installed. The text format, the names it may hold and
// the comparison with what a folder holds; touches no file.
//
// The file: UTF-8 with a byte-order mark (a package name may hold any character Windows allows), one
// line per file ending with CR LF, sorted by name (letter case ignored, then as written):
//     <SHA-256 in 64 lower-case hex digits> <size in bytes, decimal> <path>
// one blank between the fields; the path runs to the end of the line, blanks included, relative to
// the package with backslashes. The manifest does not list itself.
#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace install {

using ResumoSha256 = std::array<unsigned char, 32>;

struct EntradaManifesto {
    std::wstring sCaminho;  // relative to the package, backslashes
    unsigned long long iTamanho = 0;
    ResumoSha256 resumo{};
};

// A path a manifest may name: relative and inside the package. Refused: empty, a leading backslash
// (absolute or a share), "/", a drive or stream (":"), an empty part, "." or "..", a part ending with
// a dot or blank (Windows drops those, so "a.txt." would name "a.txt"), a control character or one of
// < > " | ? *.
bool CaminhoDeManifestoValido(const std::wstring& sCaminho);

std::wstring HexadecimalDe(const ResumoSha256& resumo);

// The manifest's bytes, its entries sorted as the format says.
std::string TextoDoManifesto(std::vector<EntradaManifesto> entradas);

// The entries of a manifest's bytes. Throws os::Exception naming the line ("linha 3: ...") for a file
// without the byte-order mark or not in UTF-8, a line out of the format, a path CaminhoDeManifestoValido
// refuses, or a path listed twice (letter case ignored).
std::vector<EntradaManifesto> LeManifesto(const std::string& bytes);

// A file the package holds, as a walk of its folder found it.
struct ArquivoDoPacote {
    std::wstring sCaminho;  // relative to the package, as the folder spells it
    unsigned long long iTamanho = 0;
    // A file the manifest must list (everything the run copies or starts is under "Arquivos"); the
    // others (a customer's arqcam.ini beside the program, a log) may stay unlisted.
    bool bDeveConstar = true;
};

// The SHA-256 of a file, or why it could not be read.
using ResumoOuErro = std::variant<ResumoSha256, std::wstring>;

// What does not match, one line per file ("Arquivos\x.dll: falta no pacote"), sorted by path: a
// listed file the package lacks, one of another size, one whose SHA-256 differs, and one that must be
// listed and is not. The SHA-256 is asked only of files whose size matches, all in one call to
// resumosDe (paths as the package spells them; one answer per path, in order), so that they can be
// computed side by side; a file that could not be read is its line. Names are matched with letter
// case ignored, as Windows does. Empty: the package is whole.
std::vector<std::wstring> ComparaComManifesto(
    const std::vector<EntradaManifesto>& manifesto, const std::vector<ArquivoDoPacote>& arquivos,
    const std::function<std::vector<ResumoOuErro>(const std::vector<std::wstring>&)>& resumosDe);

}  // namespace install
