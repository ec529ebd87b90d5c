// Any bytes as a picture file, through the loaders the game uses on a file:
// the picture format, the header probe, libspng, SDL_image and the BMP
// decoder. Each input is loaded twice, as a skin sheet named "in.pic" (the
// picture format first) and as a chart image named "in.tga" (so bytes with no
// signature reach the TGA decoder). A load either fills a surface the game
// can hold or fails with a reason, within the time and memory limits the
// campaign sets.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "gfx/display.h"
#include "gfx/image_loader.h"

namespace {

std::string g_folder;

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < size) {
    ssize_t w = ::write(fd, data + done, size - done);
    if (w <= 0) std::abort();
    done += static_cast<size_t>(w);
  }
  ::close(fd);
}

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
  char pattern[] = "/tmp/pulsoria-fuzz-picture-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  g_folder = pattern;
  RegisterImagePlugins();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kSheetSlot = 0, kBgaSlot = 4;
  const std::string sheet = g_folder + "/in.pic", bga = g_folder + "/in.tga";
  WriteInput(sheet, data, size);
  WriteInput(bga, data, size);
  if (!CreateSlotSurface(kSheetSlot, kScreenW, kScreenH, 0)) std::abort();
  CheckLoad(LoadImageToSlot(kSheetSlot, sheet.c_str(), 0), kSheetSlot);
  CheckLoad(LoadBgaImage(kBgaSlot, bga.c_str(), 256, 256, 0), kBgaSlot);
  ReleaseSlotSurface(kSheetSlot);
  ReleaseSlotSurface(kBgaSlot);
  return 0;
}
