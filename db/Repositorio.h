#pragma once
// The data repository folder that an installed system keeps in its main database (column
// ugrepositoriodados of table ea). The wizard looks for it when it runs from an installed
// system's folder, recognised by the "arqcam.ini" beside the program.
#include <functional>
#include <optional>
#include <string>

#include "db/ClienteFirebird.h"

namespace db {

// The first non-empty repository folder in the database `nomeBanco`, nullopt when the table has
// none. Throws os::Exception on every failure: no server, no database, a refused login, no table ea.
std::optional<std::wstring> LeRepositorio(const ClienteFirebird& cliente, const std::wstring& nomeBanco,
                                          const std::wstring& senha);

// The wizard's probe: when `pastaDoPrograma` (ending with a separator) holds an "arqcam.ini",
// the file's first line names the database, which is opened with the password `senha` gives (asked
// only then) to read the repository folder. Any failure (an empty file, no client library, no
// password configured, and all of LeRepositorio's) is ignored silently and gives an empty text, as
// does a database without a repository folder.
std::wstring ProcuraRepositorio(const std::wstring& pastaDoPrograma, const std::function<std::wstring()>& senha);

}  // namespace db
