#pragma once
// What the program does once started: choose the run mode, create the forms that mode needs in
// its order (the first becomes the main form) and run it.
#include <string>
#include <vector>

#include "app/ModoExecucao.h"

// Exit code of a tool mode whose operations this build does not provide: the build workstation's
// scripts can tell it apart from a completed run.
constexpr int kModoIndisponivel = 2;

void CriaFormularios(ModoExecucao modo);
// Runs the mode; returns the exit code of a tool mode that ended without its work done. The wizard
// ends the process itself.
int ExecutaModo(ModoExecucao modo);
