// The game window and the message pump every screen loop calls once per pass.
#pragma once

#include <cstdint>

constexpr const char* kWindowTitle = "Pulsoria Ver 1.6 final";

extern uint8_t g_mouseMoved;     // the last pumped messages moved the mouse
extern uint8_t g_redrawRequest;  // the game became active again: redraw everything

// Creates the 640 x 480 window, centred, with the given ARGB icon (black
// transparent), or the drawn stand-in when `argb` is null.
bool OpenGameWindow(const uint32_t* argb, int width, int height);
// The window goes away: the next Pump() sees the quit message.
void DestroyGameWindow();

// Handles every waiting message. Returns 1 to go on, 0 once the quit message
// has arrived. With `rest` (the SLEEP setting) it then rests for a millisecond.
int Pump(bool rest);

// Called when the game becomes the active application again, before the
// redraw request is set (the display restores its surfaces there).
void SetActivationHandler(void (*handler)());

// A 32 x 32 ARGB icon drawn here, for a program without built-in pictures
// (the game itself uses its built-in icon).
void MakeFallbackIcon(uint32_t pixels[32 * 32]);
