// The timing offset file's reader on any bytes: the offset is always in its
// range, and what the writer makes of it reads back the same.
#include <cstdlib>

#include "config/timing_offset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int32_t offset = ParseTimingOffset(data, size);
  if (offset < kMinTimingOffsetMs || offset > kMaxTimingOffsetMs) std::abort();
  const std::string text = FormatTimingOffset(offset);
  if (ParseTimingOffset(reinterpret_cast<const uint8_t*>(text.data()), text.size()) != offset) std::abort();
  return 0;
}
