#pragma once
// Listings of the build workstation's folders as the release reads them: names only, hidden and
// system entries left out, in the case-insensitive order of Windows file names.
#include <string>
#include <vector>

namespace release {

// The immediate sub-folders of sPasta (ending with a backslash); none when it does not exist.
std::vector<std::wstring> SubPastasVisiveis(const std::wstring& sPasta);
// The files of sPasta whose extension is sExtensao (".dpr"), compared without regard to case. The
// extension is checked on the long name: a search for "*.dpr" alone also finds "x.dproj" through
// its short name.
std::vector<std::wstring> ArquivosVisiveis(const std::wstring& sPasta, const std::wstring& sExtensao);
// The name without any blank: how a source folder names its compile output folder ("A B" -> "AB").
std::wstring SemBrancos(const std::wstring& sNome);

}  // namespace release
