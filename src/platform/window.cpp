/*
 * Opens and closes the game window through the current platform backend, and runs the per-pass
 * message pump. The pump reports what it saw through two global flags and an optional activation
 * callback.
 */
#include "platform/window.h"

#include <vector>

#include "platform/platform.h"

uint8_t g_mouseMoved = 0;
uint8_t g_redrawRequest = 0;

namespace {
void (*g_activationHandler)() = nullptr;
}

void SetActivationHandler(void (*handler)()) { g_activationHandler = handler; }

// Later conditions overwrite earlier ones, so each pixel takes the colour of the last rule it
// matches.
void MakeFallbackIcon(uint32_t pixels[32 * 32]) {
  // A falling note over three lanes on a dark tile.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      uint32_t c = 0xFF101828u;
      if (x == 10 || x == 21) c = 0xFF30405Au;
      if (y >= 25 && y <= 26) c = 0xFFE04860u;
      if (y >= 12 && y <= 16 && x >= 12 && x <= 19) c = 0xFFF0F0F8u;
      if (y >= 4 && y <= 8 && x >= 2 && x <= 8) c = 0xFF58A8F0u;
      if (y >= 18 && y <= 22 && x >= 23 && x <= 29) c = 0xFF58A8F0u;
      pixels[y * 32 + x] = c;
    }
  }
}

bool OpenGameWindow(const uint32_t* argb, int width, int height) {
  if (!plat::Current().OpenWindow(kWindowTitle)) return false;
  if (argb != nullptr) {
    plat::Current().SetWindowIcon(argb, width, height);
  } else {
    uint32_t standIn[32 * 32];
    MakeFallbackIcon(standIn);
    plat::Current().SetWindowIcon(standIn, 32, 32);
  }
  return true;
}

void DestroyGameWindow() {
  // Posting quit before closing lets the next Pump return 0.
  plat::Current().PostQuit();
  plat::Current().CloseWindow();
}

int Pump(bool rest) {
  plat::PumpEvents events;
  // Cleared on every call, so it reflects only this pump. g_redrawRequest is only ever set here,
  // so whoever reads it must clear it.
  g_mouseMoved = 0;
  // When quit arrives, the flags are left alone and there is no rest.
  if (!plat::Current().Pump(&events)) return 0;
  if (events.mouseMoved) g_mouseMoved = 1;
  if (events.activated) {
    if (g_activationHandler != nullptr) g_activationHandler();
    g_redrawRequest = 1;
  }
  if (rest) plat::Current().Sleep(1);
  return 1;
}
