// SDL scancodes (key positions) to Windows virtual-key codes.
#pragma once

#include <SDL.h>

namespace plat {

// The virtual-key code of a key position; 0 for keys the game has no code for.
// Left and right Shift, Control and Alt give the generic codes (16, 17, 18),
// as key messages do on Windows.
int VirtualKeyFromScancode(SDL_Scancode scancode);

}  // namespace plat
