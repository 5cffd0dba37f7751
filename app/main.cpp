// Entry point of Instalador_Orvana.
#include <windows.h>

#include <exception>
#include <vector>

#include "app/Programa.h"
#include "install/Rotinas.h"
#include "os/BuscaDlls.h"
#include "os/Excecoes.h"
#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"

namespace {

// A tool mode that did not do its work ends at once too, but with a code its caller can read.
[[noreturn]] void EncerraComCodigo(UINT codigo) {
    TerminateProcess(GetCurrentProcess(), codigo);
    ExitProcess(codigo);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    os::RestringeBuscaDeDllsAoSistema();
    ui::Aplicacao::Inicializa();
    ui::Aplicacao::SetTitulo(L"Instalador Orvana 3");
    std::vector<std::wstring> argumentos(__wargv + 1, __wargv + __argc);
    ModoExecucao modo = EscolheModo(argumentos);
    try {
        CriaFormularios(modo);
        if (int codigo = ExecutaModo(modo)) EncerraComCodigo(static_cast<UINT>(codigo));
    } catch (const EAbort&) {
        EncerraComCodigo(1);
    } catch (const Exception& erro) {
        // A tool mode that failed: say why and end with a code its caller can read.
        ui::Dialogos().CaixaMensagem(erro.Mensagem(), ui::Aplicacao::Titulo(), MB_OK | MB_ICONERROR);
        EncerraComCodigo(1);
    }
    EncerraAplicacao();
}
