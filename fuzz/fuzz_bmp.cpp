// The bitmap decoder on any bytes, as a BMP file and as an information block
// with pixel data: it fails or yields a picture of its stated size.
#include <cstdlib>

#include "gfx/dib.h"

namespace {
void Check(bool ok, const Bitmap& b) {
  if (!ok) {
    if (!b.pixels.empty()) std::abort();
    return;
  }
  if (b.width <= 0 || b.height <= 0 || b.width > kMaxBitmapSide || b.height > kMaxBitmapSide ||
      b.pixels.size() != static_cast<size_t>(b.width) * static_cast<size_t>(b.height)) {
    std::abort();
  }
  for (uint32_t p : b.pixels) {
    if (p > 0xFFFFFF) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bitmap b;
  Check(DecodeBmpFile(data, size, &b), b);
  // The same bytes as what a plug-in hands back: the first byte says where
  // the information block ends.
  if (size > 1) {
    size_t split = 1 + data[0] * (size - 1) / 255;
    Check(DecodeDib(data + 1, split - 1, data + split, size - split, &b), b);
  }
  return 0;
}
