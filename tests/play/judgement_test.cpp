// Judgement: windows by judge rank at the press's own time, empty presses,
// held keys, both scratch keys, double play, and the frame rate changing
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "play/play_fixture.h"
#include "play/score.h"

namespace {


// One note on lane 0 at measure 1 tick 0 (absolute tick 192).
constexpr const char* kOneNote = "#00111:01\n";
constexpr int kNoteTick = 192;

class JudgementTest : public PlayFixture {};

TEST_F(JudgementTest, WindowsOfEveryRankAtThePressesOwnTime) {
  struct Expect {
    int rank;
    int cool, great, good, bad;  // exclusive bounds in ticks
  };
  const Expect ranks[] = {{0, 1, 3, 7, 12}, {1, 2, 4, 9, 16}, {2, 3, 6, 12, 24}, {3, 4, 8, 16, 32}};
  for (const Expect& r : ranks) {
    for (int d = -17; d <= 17; ++d) {
      SCOPED_TRACE("rank " + std::to_string(r.rank) + ", " + std::to_string(d) + " ticks off");
      ResetProgramState();
      judgeRank_ = static_cast<int8_t>(r.rank);
      events_.clear();
      Load(kOneNote);
      // The press lands 1 ms before the tick it belongs to.
      Press(KeyOf(0), TickTimeUs(kNoteTick + d) - 1000.0);
      EXPECT_EQ(Play(), kLoopResult);
      ASSERT_EQ(g_pressReports.size(), 1u);
      const PressReport& p = g_pressReports[0];
      EXPECT_EQ(p.absTick, kNoteTick + d);
      const int a = std::abs(d);
      int expected;
      if (a >= 16) {
        // No note within reach: an empty MISS while the note is still on the
        // lane (16 past the line or before it), nothing once it has gone.
        expected = d == 17 ? kJudgeNone : kJudgeMiss;
        EXPECT_EQ(p.noteAbsTick, -1);
      } else {
        expected = a < r.cool ? kJudgeCool : a < r.great ? kJudgeGreat : a < r.good ? kJudgeGood
                   : a < r.bad ? kJudgeBad : kJudgeMiss;
        EXPECT_EQ(p.distance, a);
        EXPECT_EQ(p.noteAbsTick, kNoteTick);
      }
      EXPECT_EQ(p.judgement, expected);
      // A press that missed the window leaves the note to pass unplayed too.
      const PlayerState& pl = g_play.players[0];
      EXPECT_EQ(pl.cool + pl.great + pl.good + pl.bad, expected >= kJudgeCool && expected <= kJudgeBad ? 1 : 0);
    }
  }
}

TEST_F(JudgementTest, IgnoreCoolAndIgnoreMiss) {
  g_settings.IGNORECOOL = 1;
  Load(kOneNote);
  Press(KeyOf(0), TickTimeUs(kNoteTick) - 1000.0);
  Play();
  EXPECT_EQ(g_play.players[0].great, 1);  // the best there is
  ResetProgramState();
  g_settings.IGNOREMISS = 1;
  judgeRank_ = 0;
  events_.clear();
  Load(kOneNote);
  Press(KeyOf(0), TickTimeUs(kNoteTick + 13) - 1000.0);  // the window missed: nothing counted
  Play();
  EXPECT_EQ(g_pressReports.at(0).judgement, kJudgeNone);
  EXPECT_EQ(g_play.players[0].miss, 0);  // and the note, judged, is no missed note either
}

TEST_F(JudgementTest, EmptyLanesHeldKeysAndPressesWithinOneTick) {
  Load("#00111:0101\n#00112:01\n");  // lane 0 at ticks 192 and 288, lane 1 at 192
  // Lane 2 has no note at all: nothing counted.
  Press(KeyOf(2), TickTimeUs(150));
  // Lane 0 held from before its first note to past it: one press only.
  Down(KeyOf(0), TickTimeUs(192) - 500.0);
  Up(KeyOf(0), TickTimeUs(250));
  // Released and pressed again inside one tick: a new press, judged at its tick.
  Press(KeyOf(0), TickTimeUs(288) - 3000.0, 1000.0);
  // Lane 1 pressed at the same instant as the first lane 0 press: lane order.
  Press(KeyOf(1), TickTimeUs(192) - 500.0);
  Play();
  ASSERT_EQ(g_pressReports.size(), 4u);
  EXPECT_EQ(g_pressReports[0].lane, 2);
  EXPECT_EQ(g_pressReports[0].judgement, kJudgeNone);
  EXPECT_EQ(g_pressReports[1].lane, 0);
  EXPECT_EQ(g_pressReports[2].lane, 1);
  EXPECT_EQ(g_pressReports[3].lane, 0);
  EXPECT_EQ(g_pressReports[3].absTick, 288);
  EXPECT_EQ(g_pressReports[3].judgement, kJudgeCool);
  EXPECT_EQ(g_play.players[0].cool, 3);
  EXPECT_EQ(g_play.players[0].miss, 0);
}

TEST_F(JudgementTest, BothScratchKeysAreSeparatePresses) {
  Load("#00116:0101\n");  // scratch notes at ticks 192 and 288
  Down(g_settings.KEYCODE[8], TickTimeUs(192) - 500.0);  // the scratch key
  Down(g_settings.KEYCODE[0], TickTimeUs(288) - 500.0);  // the other way, without letting go
  Up(g_settings.KEYCODE[8], TickTimeUs(300));
  Up(g_settings.KEYCODE[0], TickTimeUs(300));
  Play();
  ASSERT_EQ(g_pressReports.size(), 2u);
  EXPECT_EQ(g_play.players[0].cool, 2);
}

TEST_F(JudgementTest, DoublePlayScoresEveryLaneForPlayerOne) {
  player_ = 3;
  g_settings.PLAY2 = 0;
  Load("#00111:01\n#00121:01\n");
  ASSERT_EQ(g_chart.doublePlay, 1);
  Press(KeyOf(0), TickTimeUs(192) - 500.0);
  Press(KeyOf(9), TickTimeUs(192) - 500.0);
  Play();
  EXPECT_EQ(g_play.players[0].notes, 2);
  EXPECT_EQ(g_play.players[0].cool, 2);
  EXPECT_EQ(g_play.players[0].score, 200000);
  EXPECT_EQ(g_play.players[1].cool, 0);
}

TEST_F(JudgementTest, TheFrameRateChangesNothing) {
  const char* chart = "#00111:0101010101010101\n#00113:00010001\n#00212:01010101\n";
  std::vector<std::vector<PressReport>> runs;
  for (int fps : {60, 1000}) {
    ResetProgramState();
    events_.clear();
    g_settings.MAXFPS = fps;
    Load(chart);
    // Each note pressed d ticks off, d = -3..3 in turn, 1 ms before its tick.
    int d = -3;
    for (int lane : {0, 2, 1}) {
      const Lane& l = g_chart.lanes[lane];
      for (int n = 0; n < l.count; ++n) {
        Press(KeyOf(lane), TickTimeUs(NoteAbsTick(lane, n) + d) - 1000.0, 3000.0);
        d = d == 3 ? -3 : d + 1;
      }
    }
    Play(true);
    runs.push_back(g_pressReports);
  }
  ASSERT_EQ(runs[0].size(), 14u);
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) {
    const PressReport& a = runs[0][i];
    const PressReport& b = runs[1][i];
    EXPECT_EQ(a.timeUs, b.timeUs);
    EXPECT_EQ(a.absTick, b.absTick);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.judgement, b.judgement);
    EXPECT_EQ(a.distance, std::abs(a.absTick - a.noteAbsTick));
  }
}

}  // namespace
