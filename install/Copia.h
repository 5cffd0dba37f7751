#pragma once
// Copying files and folders into an installation: by the time-stamp rule, with retries, the
// fallback batch and the warnings of a copy given up on. All run on the UI thread and report on the
// engine's panel (install/PainelMotor.h).
#include <windows.h>

#include <optional>
#include <string>

// The copy rule on time stamps (install/RegrasCopia.h): whether a source with this last-write time
// is copied over a destination with that one (none: missing or unreadable).
bool HorasPedemCopia(const std::optional<FILETIME>& horaOrigem, const std::optional<FILETIME>& horaDestino);
// Copies one file when its time stamp differs (see the rules in the implementation).
void CopiaArquivo(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sStatus,
                  const std::wstring& sPular);
// Copies a folder: the mask applies to the top level only; empty means "*.*".
void CopiaPasta(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
void CopiaPastaDuasVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
void CopiaPastaTresVezes(const std::wstring& sOrigem, const std::wstring& sDestino, const std::wstring& sMascara,
                         const std::wstring& sStatus, bool bSubPastas, const std::wstring& sPular);
