// The song-list header scan on any bytes.
#include <cstdlib>

#include "library/header_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SongEntry entry;
  ScanChartText(entry, data, size);
  // Aborts when bgaKind goes above 2, a 0/1 flag goes above 1, or a title or genre is longer than
  // the input itself.
  if (entry.bgaKind > 2 || entry.sevenKey > 1 || entry.keySounds > 1 || entry.bgmSounds > 1) std::abort();
  if (entry.title.size() > size || entry.genre.size() > size) std::abort();
  return 0;
}
