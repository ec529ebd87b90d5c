// The game's window with the program's icon from the built-in pictures.
#pragma once

// Creates the 640 x 480 window, centred, with the built-in icon (or the drawn
// stand-in in a program without built-in pictures).
bool CreateGameWindow();
