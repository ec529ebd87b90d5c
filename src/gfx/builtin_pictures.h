// The pictures built into the program ("LOGOBITMAP", "NOTICE", "JET_1".."JET_3",
// the window icon). Their data is drawn by the skin generator at build time
// and compiled into the game; this installs the table the loaders search.
#pragma once

// The name of the window icon among the built-in pictures (a square picture;
// black is transparent).
constexpr const char* kProgramIconName = "APPICON";

void InstallBuiltInPictures();
