#include "library/ranking.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/random.h"

namespace {

RankEntry Entry(const char* name, int32_t score, int32_t cool) {
  RankEntry e{};
  std::memcpy(e.name, name, 4);
  e.score = score;
  e.exScore = 2 * cool + 3;
  e.grade = 2;
  e.style = 4;
  e.speed = 7;
  e.object = 1;
  e.view = 3;
  e.cool = cool;
  e.great = 3;
  e.good = 300;
  e.bad = 2;
  e.miss = 65535;
  return e;
}

void ResetTable() {
  for (RankEntry& e : g_ranking) e = RankEntry{};
  std::memset(g_puzzleCleared, 0, sizeof g_puzzleCleared);
  g_spareA = 15;
  g_spareB = 2;
}

TEST(RankingBlock, RoundTrip) {
  SeedRandom(99);
  ResetTable();
  g_ranking[0] = Entry("AB 1", 199999, 1000);
  g_ranking[1] = Entry("ZZZZ", 20000000, 40000);  // the score keeps 24 bits
  g_puzzleCleared[0][0] = 1;
  g_puzzleCleared[2][7] = 1;
  g_spareA = 3;
  g_spareB = 9;
  uint8_t block[kRankingBlockSize];
  std::memset(block, 0xFF, sizeof block);
  EncodeSongBlock(block, 0x5A);
  EXPECT_EQ(block[0], 0xFF);  // left as it was
  EXPECT_EQ(block[7], block[6] ^ 55);

  ResetTable();
  DecodeSongBlock(block, 0x5A);
  EXPECT_EQ(std::string(g_ranking[0].name, 4), "AB 1");
  EXPECT_EQ(g_ranking[0].score, 199999);
  EXPECT_EQ(g_ranking[0].exScore, 2003);
  EXPECT_EQ(g_ranking[0].cool, 1000);
  EXPECT_EQ(g_ranking[0].good, 300);
  EXPECT_EQ(g_ranking[0].miss, 65535);
  EXPECT_EQ(g_ranking[0].speed, 7);
  EXPECT_EQ(g_ranking[0].view, 3);
  EXPECT_EQ(g_ranking[1].score, 20000000 & 0xFFFFFF);
  EXPECT_EQ(g_ranking[1].cool, 40000);
  EXPECT_EQ(g_ranking[2].score, 0);
  EXPECT_EQ(std::string(g_ranking[2].name, 4), "XXXX");  // an empty slot
  EXPECT_EQ(g_puzzleCleared[0][0], 1);
  EXPECT_EQ(g_puzzleCleared[0][1], 0);
  EXPECT_EQ(g_puzzleCleared[2][7], 1);
  EXPECT_EQ(g_spareA, 3);
  EXPECT_EQ(g_spareB, 9);

  // One scrambled byte spoils its own entry only.
  block[10 + 30 + 2] ^= 0x10;
  DecodeSongBlock(block, 0x5A);
  EXPECT_EQ(g_ranking[0].score, 199999);
  EXPECT_EQ(std::string(g_ranking[1].name, 4), "XXXX");
  EXPECT_EQ(g_ranking[1].score, 0);
  // Another chart's checksum: nothing of it.
  DecodeSongBlock(block, 0x5B);
  EXPECT_EQ(g_ranking[0].score, 0);
  EXPECT_EQ(g_puzzleCleared[0][0], 0);
}

TEST(RankingBlock, EmptyTableAndMissingRecord) {
  ResetTable();
  g_spareA = 15;
  g_spareB = 7;  // out of range: clamped on encoding
  uint8_t block[kRankingBlockSize];
  EncodeSongBlock(block, 1);
  for (int i = 10; i < 160; ++i) ASSERT_EQ(block[i], 0xFF);
  EXPECT_EQ(block[7], block[6] ^ 77);
  EXPECT_EQ(g_spareB, 2);
  uint8_t none[kRankingBlockSize];
  std::memset(none, 0xFF, sizeof none);
  g_ranking[0].score = 5;
  DecodeSongBlock(none, 1);
  EXPECT_EQ(g_ranking[0].score, 0);
  EXPECT_EQ(std::string(g_ranking[4].name, 4), "XXXX");
}

}  // namespace
