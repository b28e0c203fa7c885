#pragma once
// Starting the programs and documents of the installation.
#include "editor/logic/Tools.h"

// Starts the tool as a program of its own (the help page with the desktop's
// viewer): the path and the parameters go over as separate arguments, never
// through a shell, and the result is not looked at. The program folder is
// read afresh for each start.
void StartTool(editor::Tool tool);
