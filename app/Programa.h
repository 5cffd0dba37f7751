#pragma once
// What the program does once started: choose the run mode, create the forms that mode needs in
// its order (the first becomes the main form) and run it.
#include <memory>
#include <string>
#include <vector>

#include "app/CodigosSaida.h"
#include "app/ModoExecucao.h"

namespace dialogs {
class TfmPergunta;
}
namespace release::janelas {
class TFmOpcoes;
class TFmStatus;
class TfmInstalador;
}  // namespace release::janelas
namespace ui {
class Form;
}
namespace wizard {
class TFmPrincipal;
}

namespace app {

// The named mutex that keeps two runs of the build tools (-CriarIntaladores, -AtualizarCompilado,
// -CriarArvoreCompilacao) from running at once on one workstation.
constexpr wchar_t kExclusaoFerramentas[] = L"Global\\InstaladorOrvana.FerramentasDeCompilacao";

// The forms a run mode needs, made in that mode's order; the first one made is the application's
// main form. A form the mode does not need stays empty. In the program they live until the process
// ends (it ends itself without destroying them); destroying them leaves the application without
// a main form.
class FormulariosDoModo {
public:
    explicit FormulariosDoModo(ModoExecucao modo);
    ~FormulariosDoModo();
    FormulariosDoModo(const FormulariosDoModo&) = delete;
    FormulariosDoModo& operator=(const FormulariosDoModo&) = delete;

    std::unique_ptr<release::janelas::TFmOpcoes> FmOpcoes;
    std::unique_ptr<release::janelas::TfmInstalador> fmInstalador;
    std::unique_ptr<wizard::TFmPrincipal> FmPrincipal;
    std::unique_ptr<dialogs::TfmPergunta> fmPergunta;
    std::unique_ptr<release::janelas::TFmStatus> FmStatus;

private:
    template <typename Formulario>
    void Cria(std::unique_ptr<Formulario>& formulario);

    // Declared after the forms, so it goes first: the application never keeps a destroyed main
    // form, even when making a later form fails.
    struct Principal {
        ui::Form* form = nullptr;
        ~Principal();
        Principal() = default;
        Principal(const Principal&) = delete;
        Principal& operator=(const Principal&) = delete;
    } principal_;
};

// Runs the mode on its forms; returns the exit code of a tool mode (app/CodigosSaida.h). The wizard
// and the release end the process themselves.
int ExecutaModo(ModoExecucao modo, FormulariosDoModo& formularios);

}  // namespace app
