/*
 * Opens and closes the game window through the platform layer, gives it an icon, and pumps its
 * events once per call. CreateGameWindow sets the built-in icon, or a drawn 32 x 32 one when that
 * cannot be read. Pump refreshes g_mouseMoved on every call. On activation it runs the handler
 * given to SetActivationHandler and raises g_redrawRequest, which nothing here lowers.
 */
#include "shell/window.h"

#include <vector>

#include "config/settings.h"
#include "gfx/builtin_pictures.h"
#include "gfx/dib.h"
#include "gfx/image_loader.h"
#include "gfx/pic_format.h"
#include "platform/platform.h"

// 1 only when the latest Pump reported mouse movement.
uint8_t g_mouseMoved = 0;
uint8_t g_redrawRequest = 0;

namespace {
void (*g_activationHandler)() = nullptr;
}

void SetActivationHandler(void (*handler)()) { g_activationHandler = handler; }

// Later tests overwrite earlier ones, so the shapes stack from the background up.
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

namespace {

// The program's icon among the built-in pictures, as ARGB with its black
// transparent. False when the program has none (or it cannot be read).
bool BuiltInIcon(std::vector<uint32_t>* argb, int* width, int* height) {
  const BuiltInPicture* p = FindBuiltInPicture(kProgramIconName);
  if (p == nullptr) return false;
  Bitmap icon;
  const bool read = LooksLikeBmpFile(p->data, p->size) ? DecodeBmpFile(p->data, p->size, &icon)
                                                      : DecodePicture(p->data, p->size, &icon);
  if (!read || icon.width <= 0 || icon.height <= 0) return false;
  argb->resize(icon.pixels.size());
  for (size_t i = 0; i < icon.pixels.size(); ++i) {
    // Only the colour bits are kept; pure black becomes a fully transparent 0 and any other colour
    // becomes fully opaque.
    const uint32_t c = icon.pixels[i] & 0xFFFFFFu;
    (*argb)[i] = c == 0 ? 0 : 0xFF000000u | c;
  }
  *width = icon.width;
  *height = icon.height;
  return true;
}

}  // namespace

bool CreateGameWindow() {
  if (!plat::Current().OpenWindow(kWindowTitle)) return false;
  std::vector<uint32_t> icon;
  int width = 0, height = 0;
  // The window is already open here, so a missing built-in icon never fails window creation.
  if (!BuiltInIcon(&icon, &width, &height)) {
    // Without the built-in pictures (a test program): the drawn stand-in.
    icon.resize(32 * 32);
    MakeFallbackIcon(icon.data());
    width = height = 32;
  }
  plat::Current().SetWindowIcon(icon.data(), width, height);
  return true;
}

void DestroyGameWindow() {
  plat::Current().PostQuit();
  plat::Current().CloseWindow();
}

int Pump() {
  plat::PumpEvents events;
  // Cleared first, so a failed pump also reports no movement.
  g_mouseMoved = 0;
  if (!plat::Current().Pump(&events)) return 0;
  if (events.mouseMoved) g_mouseMoved = 1;
  if (events.activated) {
    if (g_activationHandler != nullptr) g_activationHandler();
    g_redrawRequest = 1;
  }
  // With SLEEP at 1, every successful pump also calls the platform's Sleep(1).
  if (g_settings.SLEEP == 1) plat::Current().Sleep(1);
  return 1;
}
