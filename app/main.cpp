// Entry point of Instalador_Orvana.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <vector>

#include "app/Programa.h"
#include "app/Silencioso.h"
#include "base/Configuracoes.h"
#include "install/Execucao.h"
#include "os/BuscaDlls.h"
#include "os/Excecoes.h"
#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"
#include "ui/TrayIcon.h"

namespace {

// A crash ends the process without any clean-up: the tray icon would stay behind it.
LONG WINAPI AoQuebrar(EXCEPTION_POINTERS* excecao) {
    ui::RetiraIconesDaBandeja();
    TerminateProcess(GetCurrentProcess(), excecao->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// An exception that nothing catches (std::terminate) ends the process the same way.
[[noreturn]] void AoTerminar() {
    ui::RetiraIconesDaBandeja();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(app::kSaidaFalha));
    std::abort();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    os::RestringeBuscaDeDllsAoSistema();
    // Before anything is started: what this program starts never inherits a secret.
    base::TomaSegredosDoAmbiente();
    SetUnhandledExceptionFilter(AoQuebrar);
    std::set_terminate(AoTerminar);
    // No clean-up runs after the program ends itself either.
    install::TrocaTerminador terminador([](int iCodigo) {
        ui::RetiraIconesDaBandeja();
        install::TerminaProprioProcesso(iCodigo);
    });
    ui::Aplicacao::Inicializa();
    ui::Aplicacao::SetTitulo(L"Instalador Orvana 3");
    std::vector<std::wstring> argumentos(__wargv + 1, __wargv + __argc);
    app::ModoExecucao modo = app::EscolheModo(argumentos);
    if (modo == app::ModoExecucao::Silencioso)
        install::EncerraAplicacao(app::ExecutaSilencioso({argumentos.begin() + 1, argumentos.end()}));
    // Outside the try: the forms outlive a failure, whose message box belongs to one of them.
    std::optional<app::FormulariosDoModo> formularios;
    try {
        formularios.emplace(modo);
        // A tool mode that did not do its work ends at once too, but with a code its caller can read.
        if (int codigo = app::ExecutaModo(modo, *formularios)) install::EncerraAplicacao(codigo);
    } catch (const os::EAbort&) {
        install::EncerraAplicacao(app::kSaidaFalha);
    } catch (const os::Exception& erro) {
        // A tool mode that failed: say why and end with a code its caller can read.
        ui::Dialogos().CaixaMensagem(erro.Mensagem(), ui::Aplicacao::Titulo(), MB_OK | MB_ICONERROR);
        install::EncerraAplicacao(app::kSaidaFalha);
    }
    install::EncerraAplicacao();
}
