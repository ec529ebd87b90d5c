// The key and joypad definition screens: the eighteen key slots (per player
// EFFECT 1, KEYBOARD 1 to 7, EFFECT 2; player 1's nine, then player 2's), in
// the order of KEYCODE and JOYCODE, each learnt in turn. Only a complete set
// is copied into the setting; Esc leaves it as it was.
#pragma once

#include <cstdint>

// The name of a slot on the prompts: "EFFECT 1", "KEYBOARD 3", "EFFECT 2".
const char* KeySlotName(int slot);

// Define keys: each slot takes the lowest scanned key code (8 to 222, the
// codes that name no key left out) that goes down while the screen is
// armed; a pass with every key up arms it, and the screen starts disarmed,
// so neither the key that opened it nor a key held on from the slot before
// is taken. Esc is looked at first and ends the screen; it is never taken.
// Returns 1 when left, 0 when the quit message came (KEYCODE unchanged).
int RunDefineKeys();

// Define joypad: each slot takes the first control newly active since the
// pass before (buttons, then stick directions: the joypad codes), or 999
// (none) for Space, once per press of Space. Esc ends the screen. Returns 1
// when left, 0 when the quit message came (JOYCODE unchanged).
int RunDefineJoypad();
