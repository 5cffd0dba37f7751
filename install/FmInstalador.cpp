#include "install/FmInstalador.h"

TfmInstalador* fmInstalador = nullptr;

TfmInstalador::TfmInstalador() { SetCaption(L"Instalador Orvana 3"); }
