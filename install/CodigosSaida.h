#pragma once
// Exit codes of Instalador_Orvana. The wizard always ends with 0; the build workstation's modes tell
// their scripts how the run went.
constexpr int kSaidaConcluida = 0;     // every step that was chosen ran
constexpr int kSaidaFalha = 1;         // a step failed: its error was shown (box or tray balloon)
constexpr int kSaidaInterrompida = 3;  // the maker chose "Cancelar" in the options or "Abortar" in the tray
constexpr int kSaidaEmUso = 4;         // another build-tool run of this workstation had not ended yet
