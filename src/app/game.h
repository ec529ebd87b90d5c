// One run of the game, from the program folder to the end.
#pragma once

#include <string>

#include "app/cmdline.h"

// Sets the program folder up, reads the settings, opens the window and runs
// the screens; writes the settings at a normal end. Returns the exit status.
int RunGame(const CommandLine& commandLine);

// Whether the program folder's path holds "emu" (any letter case) or the
// start of the same word in the Korean code page: the game refuses to run
// from an emulator's folder.
bool InEmulatorFolder(const std::string& path);
