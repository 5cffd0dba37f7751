#include "dialogs/FmOpcoes.h"

TFmOpcoes* FmOpcoes = nullptr;

TFmOpcoes::TFmOpcoes() { SetCaption(L"Opções"); }
