#pragma once
// Copying files and folders into an installation: by the time-stamp rule, with retries, the
// fallback batch and the warnings of a copy given up on. All run on the UI thread and report on the
// engine's panel (install/PainelMotor.h).
#include <windows.h>

#include <optional>
#include <string>

namespace install {

// The copy rule on time stamps (install/RegrasCopia.h): whether a source with this last-write time
// is copied over a destination with that one (none: missing or unreadable).
bool HorasPedemCopia(const std::optional<FILETIME>& horaOrigem, const std::optional<FILETIME>& horaDestino);
// Copies one file when its time stamp differs (see the rules in the implementation). True when the
// file is worth another try: its copy fell back to the batch file, or a warning was shown. A full
// disk ends the run: one message naming the drive and its free space, then the silent abort.
bool CopiaArquivo(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sStatus,
                  const std::wstring& sPular);
// Copies a folder: the mask applies to the top level only; empty means "*.*". True when a file of
// it is worth another try, as for CopiaArquivo.
bool CopiaPasta(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
// The folder copy repeated, with a pause before each further pass, up to two or three passes in
// all: only while a pass leaves a file worth another try.
void CopiaPastaDuasVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
void CopiaPastaTresVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);

}  // namespace install
