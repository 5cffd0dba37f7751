#pragma once
// File, folder and process routines on which every installation, update, backup and package step
// rests. All run on the UI thread; the copy routines report on the wizard's status line LbStatus.
#include <string>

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
void CriaDiretorio(const std::wstring& sPasta);
void CriaAtalho(const std::wstring& sNome, const std::wstring& sAlvo, int iPastaEspecial, bool bApagar);
int ExecutaEAguarda(const std::wstring& sComando, int iMostra, const std::wstring& sPasta);
int ExecutaComLimite(const std::wstring& sComando, int iMostra, int iLimiteMs, bool bMatar);
// Ends the own process at once with exit code 0 (through the replaceable terminator).
[[noreturn]] void EncerraAplicacao();
