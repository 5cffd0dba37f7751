#pragma once
// The rules that make a copy repeatable, apart from the file system: when two time stamps count as
// the same, which names the skip list spares, which folders are never copied, and the texts the
// copy writes. Portable, so they are checked natively as well.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace install {

// A last-write time reduced to whole minutes since 1 January 1601 (the start of FILETIME).
using Minutos = std::int64_t;

// FILETIME counts 100 ns steps; the rest of the minute is dropped, as the "dd/mm/yyyy hh:nn" form
// that users compare drops it. UTC and local minutes differ by a whole number of minutes, so the
// comparison below gives the same answer in either.
constexpr Minutos MinutosDoHorario(std::uint64_t centenasDeNanossegundos) {
    return static_cast<Minutos>(centenasDeNanossegundos / 600'000'000ULL);
}

// Minutes of midnight of a date of the proleptic Gregorian calendar.
Minutos MinutosDaData(int ano, int mes, int dia);

// True when the copy is not needed: the times are equal or exactly one hour apart either way (the
// shift that summer time puts between file systems that keep local time and those that keep UTC).
// A time that cannot be read stands as 01/01/1900 (source) or 01/01/1901 (destination), so a pair
// with an unreadable side is always copied.
bool HorasEquivalentes(std::optional<Minutos> origem, std::optional<Minutos> destino);

// The skip list is "name;name;...": each entry trimmed of spaces, only its file-name part counts,
// compared without regard to letter case. An empty list spares nothing.
bool NaListaDePulo(const std::wstring& nomeArquivo, const std::wstring& sPular);

// Folders never copied: backups (except the OrvBackup program's own folder), "bkp", logs and issued
// fiscal notes. Tested on the part of the path below the folder the caller asked to copy, so the
// place where the system or the package lives (C:\Tecnologia\, ...\Catalogo\) does not count.
bool PastaForaDaCopia(const std::wstring& trechoAbaixoDaOrigem);

// The updater is never written by the copy; the test is case-sensitive on purpose: the package
// refresh names it "AtuOrv3.Exe", which passes.
bool NomeDoAtualizadorProtegido(const std::wstring& nomeDestino);

// The status text of one copied file: the caller's prefix, then the folder, the source and the
// destination, one per line separated by CR.
std::wstring TextoStatusCopia(const std::wstring& sStatus, const std::wstring& sOrigem, const std::wstring& sDestino);

// The text as a batch file must hold it to give it back literally: cmd expands %NAME% even inside
// quotes, and a doubled % is one literal %.
std::wstring LiteralDeBatch(const std::wstring& texto);

// The single line of the fallback copy batch file; every % of the names is doubled, so cmd reads
// them as they are.
std::wstring LinhaCopiaBatch(const std::wstring& sOrigem, const std::wstring& sDestino);

// A path cut at each backslash, each level keeping its backslash: C:\Orvana\DataBases\ gives
// C:\, Orvana\, DataBases\ (text after the last backslash is a last level of its own).
std::vector<std::wstring> NiveisDoCaminho(const std::wstring& sCaminho);

}  // namespace install
