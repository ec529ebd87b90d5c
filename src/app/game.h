// One run of the game, from the program folder to the end.
#pragma once

#include "app/cmdline.h"

// Sets the program folder up, reads the settings, opens the window and runs
// the screens; writes the settings at a normal end. Returns the exit status.
int RunGame(const CommandLine& commandLine);
