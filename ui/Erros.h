#pragma once
#include <exception>

namespace ui {

// What happens to an exception that reaches the message loop from an event handler, as the
// application object of a form library does: the silent abort is dropped, an ordinary error is shown
// in an error box, and anything else is kept and raised again by the message loop once control
// is back outside Windows (a test's simulated end of the process, for one).
void ReportaExcecaoNoLacoDeMensagens(std::exception_ptr excecao);
void RelancaExcecaoPendente();

}  // namespace ui
