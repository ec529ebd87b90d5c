#include "library/ranking.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "base/random.h"
#include "platform/files.h"
#include "test_support.h"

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

// Where a new score lands: below every equal score, and not at all when it
// only equals the fifth.
TEST(RankingInsert, Positions) {
  ResetTable();
  const int32_t scores[kRankEntries] = {180000, 150000, 150000, 120000, 90000};
  for (int i = 0; i < kRankEntries; ++i) g_ranking[i] = Entry("AAAA", scores[i], 10);
  struct Case {
    int32_t score;
    int position;
  } cases[] = {
      {200000, 0}, {180000, 1},  // equal to the best: below it
      {150001, 1}, {150000, 3}, {90001, 4},
      {90000, kRankEntries},  // equal to the fifth
      {1, kRankEntries}, {0, kRankEntries},
  };
  for (const Case& c : cases) EXPECT_EQ(RankPosition(c.score), c.position) << c.score;

  ResetTable();
  EXPECT_EQ(RankPosition(1), 0);  // an empty table takes any score
  EXPECT_EQ(RankPosition(0), kRankEntries);
}

TEST(RankingInsert, ShiftsDownAndDropsTheLast) {
  ResetTable();
  const char* names[kRankEntries] = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
  for (int i = 0; i < kRankEntries; ++i) g_ranking[i] = Entry(names[i], 100 - i, 1);
  InsertRankEntry(1, Entry("NEW ", 99, 1));
  const char* expected[kRankEntries] = {"AAAA", "NEW ", "BBBB", "CCCC", "DDDD"};
  for (int i = 0; i < kRankEntries; ++i) EXPECT_EQ(std::string(g_ranking[i].name, 4), expected[i]) << i;
  InsertRankEntry(4, Entry("LAST", 1, 1));
  EXPECT_EQ(std::string(g_ranking[4].name, 4), "LAST");
  EXPECT_EQ(std::string(g_ranking[3].name, 4), "CCCC");
  InsertRankEntry(kRankEntries, Entry("NONE", 500, 1));  // not a place: nothing moves
  EXPECT_EQ(std::string(g_ranking[0].name, 4), "AAAA");
}

// The record is written whole or not at all, found in any letter case, and
// only where a file may stand.
TEST(RecordFile, WrittenWholeOverTheOldOne) {
  testing_support::TempDir dir;
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  dir.Write("song.qzr", std::string(160, 'o'));  // the old record, another case on disk
  const std::string name = folder + "\\song.QZR";
  uint8_t block[kRankingBlockSize];
  for (int i = 0; i < kRankingBlockSize; ++i) block[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(RecordWritable(name));
  ASSERT_TRUE(WriteRecordFile(name, block));
  const std::string written = testing_support::ReadFile(dir.path() + "song.qzr");
  ASSERT_EQ(written.size(), 160u);
  EXPECT_EQ(std::memcmp(written.data(), block, 160), 0);
  EXPECT_FALSE(plat::PathExists(dir.path() + "song.QZR"));
  EXPECT_FALSE(plat::PathExists(dir.path() + "song.qzr.new"));

  // A new record beside a chart.
  ASSERT_TRUE(WriteRecordFile(folder + "\\other.QZR", block));
  EXPECT_EQ(testing_support::ReadFile(dir.path() + "other.QZR").size(), 160u);
}

TEST(RecordFile, WhereNoRecordCanBeWritten) {
  testing_support::TempDir dir;
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  ASSERT_EQ(::mkdir((dir.path() + "taken.QZR").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir.path() + "blocked.QZR.new").c_str(), 0755), 0);
  uint8_t block[kRankingBlockSize] = {};
  const std::string cases[] = {
      "",                                 // a chart whose name takes no record
      folder + "\\missing\\song.QZR",     // no such folder
      folder + "\\taken.QZR",             // a folder where the record would go
      folder + "\\blocked.QZR",           // a folder in the way of the temporary file
  };
  for (const std::string& name : cases) {
    std::string why;
    EXPECT_FALSE(RecordWritable(name, &why)) << name;
    EXPECT_FALSE(why.empty()) << name;
    EXPECT_FALSE(WriteRecordFile(name, block)) << name;
  }
  EXPECT_TRUE(plat::IsDirectory(dir.path() + "taken.QZR"));
  EXPECT_FALSE(plat::PathExists(dir.path() + "blocked.QZR"));
}

// A record the player made read-only, and a folder that takes no files
// (only without the superuser's rights, which ignore both).
TEST(RecordFile, ReadOnlyRecordsAndFoldersAreKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
  testing_support::TempDir dir;
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  const std::string kept = dir.Write("kept.QZR", std::string(160, 'k'));
  ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
  EXPECT_FALSE(RecordWritable(folder + "\\kept.QZR"));
  ASSERT_EQ(::mkdir((dir.path() + "ro").c_str(), 0555), 0);
  EXPECT_FALSE(RecordWritable(folder + "\\ro\\song.QZR"));
  ::chmod((dir.path() + "ro").c_str(), 0755);
}

}  // namespace
