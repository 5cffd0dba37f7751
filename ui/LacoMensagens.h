#pragma once
#include <windows.h>

namespace ui {

// Lets pending window messages run (repaints, clicks, timers) and returns when none is left.
void ProcessaMensagens();
// The application's message loop: runs until the main form closes.
void LacoPrincipal();
// Keyboard handling shared by every loop; true when the message was consumed.
bool PreTraduz(MSG& mensagem);
// Translates and dispatches one message, then raises what an event handler left pending.
void Despacha(MSG& mensagem);

}  // namespace ui
