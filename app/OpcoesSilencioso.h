#pragma once
// The options of the unattended installation, "-Silencioso" followed by what the wizard's pages ask:
//   -Tipo=Primeira|Atualizacao|NovaEstacao   -Firebird=Sim|Nao   -Pasta=FOLDER   -Backup=FOLDER
//   -Banco=PATH   -Modulos=KEY,KEY,...   -ApenasDependencias=KEY,...   -SomentePacotes   -Registro=FILE
//   -LimitePrograma=SECONDS (how long each program the installation starts may run)   -?  (the usage)
// or, instead of an installation, the restore of a run: -Restaurar[=RUN FOLDER] with -Pasta, -Backup
// and -Registro only.
// Names and keywords are matched without regard to letter case; a value with blanks is quoted as
// a whole argument ("-Pasta=C:\Meus Sistemas\Norvik").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/PedidoInstalacao.h"

namespace app {

constexpr int kLimiteProgramaPadrao = 1800;  // seconds
constexpr int kLimiteProgramaMaximo = 86400;

struct OpcoesSilencioso {
    bool bAjuda = false;
    std::optional<install::TipoDoPedido> tipo;
    std::optional<bool> bFirebird;
    std::optional<std::wstring> sPasta, sBackup, sBanco, sRegistro;
    // Module keys as typed; checked against the keys of kModulosFiscais. An empty -Modulos= chooses
    // none.
    std::optional<std::vector<std::wstring>> modulos;
    std::vector<std::wstring> apenasDependencias;
    bool bSomentePacotes = false;
    // A setup program that waits for a click would wait for ever: half an hour is far more than the
    // package's setup programs take on a slow machine.
    int iLimitePrograma = kLimiteProgramaPadrao;
    // -Restaurar: empty for the last run of the system folder, else the run's backup folder named.
    std::optional<std::wstring> sRestaurar;
};

// The arguments after "-Silencioso". Throws os::Exception, naming the argument, for an unknown option,
// one given twice, a missing or unknown value, and a value where none belongs.
OpcoesSilencioso InterpretaOpcoesSilencioso(const std::vector<std::wstring>& argumentos);

// What "-?" prints.
std::wstring UsoDoModoSilencioso();

// The modules' keys in the options, in the table's order: separated by `separador`, the last one
// by `antesDoUltimo` ("NFe, GNRE, ... e ReInf").
std::wstring ChavesDosModulos(std::wstring_view separador, std::wstring_view antesDoUltimo);

}  // namespace app
