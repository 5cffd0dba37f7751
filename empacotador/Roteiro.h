#pragma once
// The extractor's script, given to the archiver with -z and stored as the zip's comment (UTF-8).
// One command per line; lines starting with ";" and blank lines are skipped:
//   Path=<folder>      where to extract, relative to the folder of the self-extracting program
//                      (absolute also allowed); empty or absent: that folder itself
//   Silent=0|1         1: no window at all; errors only through the exit code
//   Overwrite=0|1|2    existing files: 0 ask (kept when silent), 1 replace, 2 keep
//   Title=<text>       the window's caption
//   Text               followed by "{", the lines of text shown, and "}"
//   Setup=<program>    started after extracting, from the extracted folder: the relative name of
//                      a file of the package (see NomeSeguro); the extractor then runs elevated
//                      and extracts into a folder of its own (see Extracao.h)
// Command names are matched without regard to case.
#include <string>
#include <vector>

namespace empacotador {

enum class Sobrescrita { Perguntar = 0, Substituir = 1, Manter = 2 };

struct Roteiro {
    std::wstring Path;
    bool Silent = false;
    Sobrescrita Overwrite = Sobrescrita::Perguntar;
    std::wstring Title;
    std::wstring Text;  // lines joined by CR LF
    std::wstring Setup;
};

// Throws os::Exception, naming the line, for an unknown command, a bad value or an open Text block.
Roteiro InterpretaRoteiro(const std::vector<std::wstring>& linhas);

}  // namespace empacotador
