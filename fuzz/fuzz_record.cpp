// Ranking records on any bytes: the first byte is the chart's checksum, the
// rest the record (a short one padded with 0xFF, as the scan reads it). Every
// decoded value stays within what the record can hold, and a table written
// back and read again keeps every ranked entry.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "library/ranking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t checksum = data[0];
  uint8_t block[kRankingBlockSize];
  std::memset(block, 0xFF, sizeof block);
  std::memcpy(block, data + 1, std::min(size - 1, sizeof block));
  DecodeSongBlock(block, checksum);
  RankEntry decoded[kRankEntries];
  std::memcpy(decoded, g_ranking, sizeof decoded);
  for (const RankEntry& e : decoded) {
    if (e.score < 0 || e.score >= (1 << 24) || e.exScore < 0 || e.exScore > 0xFFFF) std::abort();
    const int32_t counts[5] = {e.cool, e.great, e.good, e.bad, e.miss};
    if (e.score != 0 && std::any_of(counts, counts + 5, [](int32_t c) { return c < 0 || c > 0xFFFF; })) {
      std::abort();
    }
  }

  uint8_t again[kRankingBlockSize];
  std::memcpy(again, block, sizeof again);
  EncodeSongBlock(again, checksum);
  DecodeSongBlock(again, checksum);
  for (int i = 0; i < kRankEntries; ++i) {
    const RankEntry& a = decoded[i];
    const RankEntry& b = g_ranking[i];
    if (a.score == 0) {
      if (b.score != 0) std::abort();
      continue;
    }
    if (std::memcmp(a.name, b.name, sizeof a.name) != 0 || a.score != b.score || a.exScore != b.exScore ||
        a.grade != b.grade || a.style != b.style || a.speed != b.speed || a.object != b.object ||
        a.view != b.view || a.cool != b.cool || a.great != b.great || a.good != b.good || a.bad != b.bad ||
        a.miss != b.miss) {
      std::abort();
    }
  }
  return 0;
}
