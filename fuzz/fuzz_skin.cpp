// The skin reader on any bytes: every element must end as a name that the
// existence check accepted (or its default) and the reader must never read
// outside the line.
#include <cstdlib>
#include <string>

#include "config/skin.h"

namespace {

// Names of an even length exist: the reader takes some values and refuses others.
bool EvenExists(const std::string& name) { return name.size() % 2 == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Skin defaults;
  ResetSkin(defaults);
  Skin s = defaults;
  ApplySkinText(s, data, size, &EvenExists);
  for (int i = 0; i < kSkinPictures; ++i) {
    if (s.pictures[i] != defaults.pictures[i] && !EvenExists(s.pictures[i])) std::abort();
  }
  for (uint32_t colour : s.colours) {
    if (colour > 0xFFFFFF) std::abort();
  }
  return 0;
}
