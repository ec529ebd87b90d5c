/*
 * Loads a picture through the game's own loaders into a surface slot, then writes that slot's
 * pixels as an RGB565 PNG. The slot is released on every path once it has been filled or tried.
 */
#include "app/convert_image.h"

#include "base/surface_slots.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"
#include "platform/png.h"

int ConvertImageFile(const std::string& in, const std::string& out, bool bga, std::string* message) {
  RegisterImagePlugins();
  // A skin picture goes where a screen's background goes; a chart picture
  // where the chart's first image goes.
  int slot = bga ? BgaImageSlot(0) : kBackgroundSlot;
  int result;
  if (bga) {
    result = LoadBgaImage(slot, in.c_str(), kBgaImageSide, kBgaImageSide, 0);
  } else {
    if (!CreateSlotSurface(slot, kScreenW, kScreenH, 0)) {
      *message = "no memory for a 640 x 480 surface";
      return 1;
    }
    result = LoadImageToSlot(slot, in.c_str(), 0);
  }
  const Surface* s = SlotSurface(slot);
  // A result other than kLoaded and a slot with no surface both count as failure. An empty loader
  // error falls back to a generic reason.
  if (result != kLoaded || s == nullptr) {
    const std::string& why = LastImageLoadError();
    *message = "cannot load the picture " + in + ": " + (why.empty() ? "missing, or in no format we read" : why);
    ReleaseSlotSurface(slot);
    return 1;
  }
  bool written = plat::WritePngRgb565(out, s->pixels, s->width, s->height, s->pitch);
  ReleaseSlotSurface(slot);
  if (!written) {
    *message = "cannot write " + out;
    return 1;
  }
  return 0;
}
