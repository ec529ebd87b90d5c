/*
 * Holds one chart's top-five table, puzzle flags and two spare bytes, and converts them to and
 * from the 160-byte record: a 10-byte header, then five 30-byte entries. The header and each
 * scored entry are XORed with their own key, kept at offset 6 of each. Each entry's fields are
 * scattered over fixed offsets, guarded by a check byte at offset 12. Decoding fills the globals,
 * RankPosition and InsertRankEntry change the table, and encoding turns the globals back into a
 * block.
 */
#include "library/ranking.h"

#include <cstring>

#include "base/random.h"
#include "base/text.h"
#include "platform/files.h"

RankEntry g_ranking[kRankEntries];
uint8_t g_puzzleCleared[kPuzzleLevels][kPuzzlesPerLevel];
int8_t g_spareA = 15;
int8_t g_spareB = 2;

namespace {

constexpr int kHeaderSize = 10;
constexpr int kEntrySize = 30;
// Header bytes holding the puzzle bits of levels 1, 2 and 3.
constexpr int kPuzzleByte[kPuzzleLevels] = {2, 4, 8};

void BlankEntry(RankEntry& e) {
  std::memcpy(e.name, "XXXX", 4);
  e.score = 0;
  e.exScore = 0;
  e.grade = 0;
  e.style = e.speed = e.object = e.view = 0;
}

uint8_t CheckByte(const uint8_t* entry) {
  unsigned sum = 0;
  for (int i = 0; i < kEntrySize; ++i) {
    if (i != 12) sum += entry[i];
  }
  // Negated sum, so all 30 bytes, the check byte included, add to 0 modulo 256: other bytes
  // summing to 500 give 12, and 500 + 12 = 512. An all-0xFF entry expects 29 but holds 0xFF, so it
  // decodes blank.
  return static_cast<uint8_t>(0u - sum);
}

void DecodeEntry(const uint8_t* b, RankEntry& e) {
  if (CheckByte(b) != b[12]) {
    BlankEntry(e);
    return;
  }
  const uint8_t k = b[6];
  auto x = [&](int i) { return static_cast<int32_t>(b[i] ^ k); };
  e.name[0] = static_cast<char>(x(11));
  e.name[1] = static_cast<char>(x(0));
  e.name[2] = static_cast<char>(x(13));
  e.name[3] = static_cast<char>(x(5));
  // Three bytes, high to low: 70000 is stored as 1, 0x11 and 0x70 and read back as 65536 + 4352 +
  // 112.
  e.score = x(14) * 65536 + x(10) * 256 + x(2);
  e.exScore = x(3) * 256 + x(9);
  e.grade = static_cast<uint8_t>(x(4));
  e.style = static_cast<uint8_t>(x(1));
  e.object = static_cast<uint8_t>(x(7));
  e.speed = static_cast<uint8_t>(x(8));
  e.view = static_cast<uint8_t>(x(15));
  e.great = x(16) * 256 + x(21);
  e.good = x(19) * 256 + x(17);
  e.cool = x(20) * 256 + x(18);
  e.bad = x(22) * 256 + x(24);
  e.miss = x(23) * 256 + x(25);
}

void EncodeEntry(uint8_t* b, const RankEntry& e, uint8_t k) {
  // A zero score writes all 0xFF, which fails the check byte on decode and comes back as an "XXXX"
  // entry.
  if (e.score == 0) {
    std::memset(b, 0xFF, kEntrySize);
    return;
  }
  auto put = [&](int i, int32_t v) { b[i] = static_cast<uint8_t>(static_cast<uint8_t>(v) ^ k); };
  put(0, e.name[1]);
  put(1, e.style);
  put(2, e.score);
  put(3, e.exScore / 256);
  put(4, e.grade);
  put(5, e.name[3]);
  b[6] = k;
  put(7, e.object);
  put(8, e.speed);
  put(9, e.exScore % 256);
  put(10, e.score / 256);
  put(11, e.name[0]);
  put(13, e.name[2]);
  put(14, e.score / 65536);
  put(15, e.view);
  put(16, e.great / 256);
  put(17, e.good % 256);
  put(18, e.cool % 256);
  put(19, e.good / 256);
  put(20, e.cool / 256);
  put(21, e.great % 256);
  put(22, e.bad / 256);
  put(23, e.miss / 256);
  put(24, e.bad % 256);
  put(25, e.miss % 256);
  std::memset(b + 26, 0, 4);
  b[12] = CheckByte(b);
}

}  // namespace

void DecodeSongBlock(const uint8_t block[kRankingBlockSize], uint8_t checksum) {
  // A block that is all 0xFF passes this test only when the chart checksum is 0; its entries still
  // blank through their check bytes, and its flags and spare bytes read as 0.
  if (static_cast<uint8_t>(block[1] ^ block[6]) != checksum) {
    for (RankEntry& e : g_ranking) BlankEntry(e);
    std::memset(g_puzzleCleared, 0, sizeof g_puzzleCleared);
    g_spareA = 15;
    g_spareB = 2;
    return;
  }
  const uint8_t k = block[6];
  for (int level = 0; level < kPuzzleLevels; ++level) {
    const uint8_t bits = static_cast<uint8_t>(block[kPuzzleByte[level]] ^ k);
    // Puzzle i of a level comes from bit 7 - i, so puzzle 0 is the high bit.
    for (int i = 0; i < kPuzzlesPerLevel; ++i) g_puzzleCleared[level][i] = (bits >> (7 - i)) & 1;
  }
  g_spareA = static_cast<int8_t>(block[3] ^ k);
  g_spareB = static_cast<int8_t>(block[5] ^ k);
  for (int i = 0; i < kRankEntries; ++i) DecodeEntry(block + kHeaderSize + kEntrySize * i, g_ranking[i]);
}

void EncodeSongBlock(uint8_t block[kRankingBlockSize], uint8_t checksum) {
  for (int i = 0; i < kRankEntries; ++i) {
    const uint8_t e = static_cast<uint8_t>(Random() % 256);
    EncodeEntry(block + kHeaderSize + kEntrySize * i, g_ranking[i], e);
  }
  const uint8_t k = static_cast<uint8_t>(Random() % 256);
  // A pair past 15 and 2 (spareA above 15, or 15 with spareB above 2) is set back to 15 and 2 in
  // the globals as well as in the block.
  if (g_spareA >= 16 || (g_spareA == 15 && g_spareB >= 3)) {
    g_spareA = 15;
    g_spareB = 2;
  }
  block[6] = k;
  block[1] = static_cast<uint8_t>(checksum ^ k);
  for (int level = 0; level < kPuzzleLevels; ++level) {
    block[kPuzzleByte[level]] = static_cast<uint8_t>(PackFlags8(g_puzzleCleared[level]) ^ k);
  }
  // Offset 7 tells whether entry 0 holds a score: HasRankedScore in the song list accepts only 55
  // once the key is removed.
  block[7] = static_cast<uint8_t>(k ^ (g_ranking[0].score != 0 ? 55 : 77));
  block[9] = k;
  block[3] = static_cast<uint8_t>(static_cast<uint8_t>(g_spareA) ^ k);
  block[5] = static_cast<uint8_t>(static_cast<uint8_t>(g_spareB) ^ k);
}

void ResetRanking() {
  for (RankEntry& e : g_ranking) e = RankEntry{};
  for (auto& level : g_puzzleCleared) {
    for (uint8_t& f : level) f = 0;
  }
  g_spareA = 0;
  g_spareB = 0;
}

int RankPosition(int32_t score) {
  for (int i = 0; i < kRankEntries; ++i) {
    // The test is strictly lower, so with scores 900, 800, 800, 0, 0 a new 800 gets position 3.
    if (g_ranking[i].score < score) return i;
  }
  return kRankEntries;
}

void InsertRankEntry(int position, const RankEntry& entry) {
  if (position < 0 || position >= kRankEntries) return;
  for (int i = kRankEntries - 1; i > position; --i) g_ranking[i] = g_ranking[i - 1];
  g_ranking[position] = entry;
}

bool RecordWritable(const std::string& recordName, std::string* why) {
  if (recordName.empty()) {
    if (why != nullptr) *why = "the chart's name takes no record";
    return false;
  }
  std::string path;
  if (!plat::ResolveWritePath(recordName, &path)) {
    if (why != nullptr) *why = "no folder for " + recordName;
    return false;
  }
  return plat::CanReplaceFile(path, why);
}

bool WriteRecordFile(const std::string& recordName, const uint8_t block[kRankingBlockSize], std::string* why) {
  std::string path;
  if (recordName.empty() || !plat::ResolveWritePath(recordName, &path)) {
    if (why != nullptr) *why = "no folder for the record " + recordName;
    return false;
  }
  return plat::WriteWholeFile(path, block, kRankingBlockSize, why);
}
