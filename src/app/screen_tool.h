// --screen NAME: one option screen alone after the start-up (a tool for
// tests and for looking at the screens).
#pragma once

#include <string>

// Runs the screen `name` (one of kToolScreens) after the start-up, as the
// screen flow would: the title music plays under the option screens.
// Returns the exit status, 0.
int RunScreenTool(const std::string& name);
