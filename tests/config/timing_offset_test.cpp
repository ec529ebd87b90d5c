// The judgement offset's own file: what a text gives, what a damaged or
// missing file gives, and the written file read back.
#include "config/timing_offset.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/files.h"
#include "test_support.h"

namespace {

using testing_support::InDirectory;
using testing_support::ReadFile;
using testing_support::TempDir;

int32_t Parse(const std::string& text) {
  return ParseTimingOffset(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(TimingOffsetFile, TextsAndWhatTheyGive) {
  const struct {
    const char* text;
    int32_t offset;
  } cases[] = {
      {"- pulsoria timing file -\r\nOFFSET 20\r\n", 20},
      {"offset -7", -7},  // any case, no line end
      {"OFFSET +5\n", 5},
      {"  OFFSET \t 3  \r\n", 3},
      {"OFFSET 99\n", 99},
      {"OFFSET -99\n", -99},
      {"OFFSET 5\nOFFSET 9\n", 9},  // the last line decides
      {"OFFSET 9\nOFFSET 200\n", 0},  // ... even a damaged one
      // Damaged: out of range, not a number, more after it, no value.
      {"OFFSET 100\n", 0},
      {"OFFSET -100\n", 0},
      {"OFFSET 0012\n", 0},
      {"OFFSET 12 ms\n", 0},
      {"OFFSET abc\n", 0},
      {"OFFSET\n", 0},
      {"OFFSET -\n", 0},
      {"OFFSETX 5\n", 0},
      {"TIMING 5\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.offset) << c.text;
  // As in every text file of the game, a line ends at a NUL, and a very
  // long line is only a line.
  EXPECT_EQ(Parse(std::string("OFFSET 4\0 junk\n", 15)), 4);
  EXPECT_EQ(Parse(std::string(3000, 'x') + "\nOFFSET 5\n"), 5);
}

TEST(TimingOffsetFile, EveryOffsetReadsBackAndTheWriterHoldsTheRange) {
  for (int32_t ms = kMinTimingOffsetMs; ms <= kMaxTimingOffsetMs; ++ms) EXPECT_EQ(Parse(FormatTimingOffset(ms)), ms);
  EXPECT_EQ(FormatTimingOffset(-7), "- pulsoria timing file -\r\nOFFSET -7\r\n");
  EXPECT_EQ(Parse(FormatTimingOffset(150)), 99);
  EXPECT_EQ(Parse(FormatTimingOffset(-150)), -99);
}

TEST(TimingOffsetFile, MissingDamagedAndUnreadableFilesMeanNoOffset) {
  TempDir dir;
  InDirectory in(dir.path());
  ASSERT_TRUE(in.entered());
  std::string why = "stale";
  g_timingOffsetMs = 12;
  EXPECT_FALSE(ReadTimingOffset(&why));
  EXPECT_EQ(g_timingOffsetMs, 0);
  EXPECT_TRUE(why.empty()) << why;  // no file: a first start, nothing to tell

  dir.Write(kTimingOffsetFile, "OFFSET twelve\r\n");
  g_timingOffsetMs = 12;
  EXPECT_TRUE(ReadTimingOffset(&why));
  EXPECT_EQ(g_timingOffsetMs, 0);

  g_timingOffsetMs = -31;
  ASSERT_TRUE(WriteTimingOffset(&why)) << why;
  EXPECT_EQ(ReadFile(dir.path() + kTimingOffsetFile), FormatTimingOffset(-31));
  g_timingOffsetMs = 0;
  EXPECT_TRUE(ReadTimingOffset(&why));
  EXPECT_EQ(g_timingOffsetMs, -31);

  // A folder of that name: said why, and the offset is 0.
  ASSERT_TRUE(plat::MakeDirectory(dir.path() + "other"));
  InDirectory other(dir.path() + "other");
  ASSERT_TRUE(plat::MakeDirectory(kTimingOffsetFile));
  EXPECT_FALSE(ReadTimingOffset(&why));
  EXPECT_EQ(g_timingOffsetMs, 0);
  EXPECT_NE(why.find("is a folder"), std::string::npos) << why;
  EXPECT_FALSE(WriteTimingOffset(&why));
  ResetTimingOffset();
}

}  // namespace
