#pragma once
// The manifest on disk (install/Manifesto.h has its format): the release writes it into what it
// packs, after every other file is in place; an installation compares the package with it before it
// changes anything.
#include <functional>
#include <string>
#include <vector>

namespace install {

// Where a package holds its manifest, relative to the installer's folder.
inline constexpr wchar_t kManifestoDoPacote[] = L"Arquivos\\Manifesto.txt";
// The manifest of the update set, beside its archives in the release's FTP folder and on the server.
inline constexpr wchar_t kManifestoDaAtualizacao[] = L"Manifesto.txt";

// Writes sManifesto listing the files `relativos` of the folder sRaiz (ending with a backslash) with
// their sizes and SHA-256 as they are now. Throws os::EOSError when a file cannot be read or the
// manifest cannot be written, os::Exception for a name the format cannot hold.
void GravaManifesto(const std::wstring& sRaiz, const std::vector<std::wstring>& relativos,
                    const std::wstring& sManifesto);

// The files an installer packs from the release folder sPastaRelease (ending with a backslash): the
// loose files `soltos` found there and every file under its folder "Arquivos", less every file or folder
// whose name (letter case ignored) is one of `fora` at any depth, as the archiver leaves out a
// section's "remove=" names, and less the manifest itself. Relative to sPastaRelease. Throws
// os::Exception for a link inside "Arquivos" (the archiver refuses to pack one), os::EOSError when a
// folder cannot be read.
std::vector<std::wstring> ArquivosDoInstalador(const std::wstring& sPastaRelease, const std::vector<std::wstring>& soltos,
                                               const std::vector<std::wstring>& fora);

// Compares the package of the installer in sPastaPacote (its folder, ending with a backslash) with
// kManifestoDoPacote. What does not match, one line per file (ComparaComManifesto): every file
// under "Arquivos" must be listed, since the run copies and starts what is there; a listed file
// beside the program is checked too, an unlisted one there (a customer's arqcam.ini, a log) is let
// be. A manifest that cannot be read or is out of the format, and a link under "Arquivos", are a
// line too. Empty: the package is whole, or it has no manifest (a package made before manifests:
// it installs as it always did). The files are read by two threads; `responde` is called on the
// calling thread before each file that thread reads, so a window can keep answering through a large
// package.
std::vector<std::wstring> ConfereManifesto(const std::wstring& sPastaPacote, const std::function<void()>& responde);

}  // namespace install
