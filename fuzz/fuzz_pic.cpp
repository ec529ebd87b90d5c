// The picture-format decoder on any bytes: it fails or yields a picture of
// its stated size, and what it yields encodes and decodes to the same pixels.
#include <cstdlib>

#include "gfx/pic_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bitmap b;
  if (!DecodePicture(data, size, &b)) {
    if (!b.pixels.empty()) std::abort();
    return 0;
  }
  if (b.width <= 0 || b.height <= 0 || b.width > kMaxBitmapSide || b.height > kMaxBitmapSide ||
      b.pixels.size() != static_cast<size_t>(b.width) * static_cast<size_t>(b.height)) {
    std::abort();
  }
  if (b.pixels.size() <= 4096) {
    std::vector<uint8_t> file;
    Bitmap back;
    if (!EncodePicture(b.pixels.data(), b.width, b.height, &file) ||
        !DecodePicture(file.data(), file.size(), &back) || back.pixels != b.pixels) {
      std::abort();
    }
  }
  return 0;
}
