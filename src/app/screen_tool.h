// The option screens from the command line: the saved judgement offset with
// --timing-offset over it, and --screen NAME, one screen alone after the
// start-up (a tool for tests and for looking at the screens).
#pragma once

#include <string>

#include "app/cmdline.h"

// Reads the judgement offset's file from the program folder (a damaged one
// is told on stderr and means 0), then --timing-offset, when given, sets the
// offset for this run only.
void SetUpTimingOffset(const CommandLine& commandLine);

// Runs the screen `name` (one of kToolScreens) after the start-up, as the
// screen flow would: the title music plays under the option screens.
// Returns the exit status, 0.
int RunScreenTool(const std::string& name);
