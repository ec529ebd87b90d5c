// Any bytes as a picture file, through the loaders the game uses on a file:
// the picture format, the header probe, libspng, SDL_image and the BMP
// decoder. Each input is loaded twice, as a skin sheet named "in.pic" (the
// picture format first) and as a chart image named "in.tga" (so bytes with no
// signature reach the TGA decoder). A load either fills a surface the game
// can hold or fails with a reason, within the time and memory limits the
// campaign sets.
#include <cstdlib>
#include <string>

#include "fuzz_file.h"
#include "gfx/display.h"
#include "gfx/image_loader.h"

namespace {

std::string g_folder;

void CheckLoad(int result, int slot) {
  if (result != kLoaded && result != kLoadFailed && result != kLoadNoBitmap) std::abort();
  if (result == kLoaded) {
    const Surface* s = SlotSurface(slot);
    if (s == nullptr || s->pixels == nullptr) std::abort();
    if (s->width <= 0 || s->height <= 0 || int64_t{s->width} * s->height > kMaxSurfacePixels) std::abort();
    if (!LastImageLoadError().empty()) std::abort();
  } else if (LastImageLoadError().empty()) {
    std::abort();  // every failure says why
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_folder = fuzz_file::MakeFolder("picture");
  RegisterImagePlugins();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kSheetSlot = 0, kBgaSlot = 4;
  const std::string sheet = g_folder + "/in.pic", bga = g_folder + "/in.tga";
  fuzz_file::Write(sheet, data, size);
  fuzz_file::Write(bga, data, size);
  if (!CreateSlotSurface(kSheetSlot, kScreenW, kScreenH, 0)) std::abort();
  CheckLoad(LoadImageToSlot(kSheetSlot, sheet.c_str(), 0), kSheetSlot);
  CheckLoad(LoadBgaImage(kBgaSlot, bga.c_str(), 256, 256, 0), kBgaSlot);
  ReleaseSlotSurface(kSheetSlot);
  ReleaseSlotSurface(kBgaSlot);
  return 0;
}
