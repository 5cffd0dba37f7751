// The configuration mode's form: its frame. The tab's table and census live in ConfiguradorVersoes.cpp.
#include "release/janelas/FmInstalador.h"

namespace release::janelas {

TfmInstalador::TfmInstalador() {
    SetCaption(L"Instalador");
    OnResize = [this] {
        PageControl1.SetBounds(0, 0, ClientWidth(), ClientHeight());
        DispoeConfigVersoes();
    };
    SetClientSize(795, 447);
    TsConfigVersoes.SetCaption(L"Configurador de Versões");
    MontaConfigVersoes();
}

}  // namespace release::janelas
