#include "gfx/game_window.h"

#include <vector>

#include "gfx/builtin_pictures.h"
#include "gfx/dib.h"
#include "gfx/image_loader.h"
#include "gfx/pic_format.h"
#include "platform/window.h"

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
    const uint32_t c = icon.pixels[i] & 0xFFFFFFu;
    (*argb)[i] = c == 0 ? 0 : 0xFF000000u | c;
  }
  *width = icon.width;
  *height = icon.height;
  return true;
}

}  // namespace

bool CreateGameWindow() {
  std::vector<uint32_t> icon;
  int width = 0, height = 0;
  // Without the built-in pictures (a test program): the drawn stand-in.
  if (!BuiltInIcon(&icon, &width, &height)) return OpenGameWindow(nullptr, 0, 0);
  return OpenGameWindow(icon.data(), width, height);
}
