// Score, combo and gauge: truncated score terms, every gauge type and level,
// the miss shield, sudden death, and the values a result reads.
#include <gtest/gtest.h>

#include "play/play_fixture.h"
#include "play/score.h"

namespace {

class ScoreTest : public PlayFixture {};

TEST_F(ScoreTest, EachScoreTermIsTruncatedOnItsOwn) {
  struct Case {
    int notes, cool, great, good, bad;
    int32_t score;
  } cases[] = {
      {3, 1, 1, 1, 0, 66666 + 33333 + 16666},
      {2000, 2000, 0, 0, 0, 200000},
      {7, 0, 0, 0, 7, 25000},
      {36000, 35999, 1, 0, 0, 199994 + 2},
      {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PlayerState p{};
    p.notes = c.notes;
    p.cool = c.cool;
    p.great = c.great;
    p.good = c.good;
    p.bad = c.bad;
    EXPECT_EQ(ComputeScore(p), c.score) << c.notes;
  }
}

// Four notes on lane 0, one a beat; the presses say how each is met.
constexpr const char* kFourNotes = "#00111:01010101\n";

TEST_F(ScoreTest, GaugesByType) {
  struct Case {
    const char* what;
    int gauge, gaugeLevel;
    int offsets[4];  // ticks off per note; 99 leaves it unplayed
    float expected;
  } cases[] = {
      // GROOVE starts at 9; R = 120 / 2 x 1.2 = 60 (no TOTAL, 4 notes).
      {"groove cool", 0, 0, {0, 0, 0, 0}, 100.0f},
      // Each change is held to 0..100 as it happens: 9 + 60 + 36 stops at 100.
      {"groove mixed", 0, 0, {0, 4, 99, 99}, 100.0f - 3.5f - 3.5f},
      {"groove easy", 0, 1, {9, 99, 99, 99}, 9.0f + 60.0f * 1.3f * 0.2f - 3.5f * 3},
      // SURVIVAL starts full and loses double: BAD -3.5, each miss -7.
      {"survival", 1, 0, {0, 13, 99, 99}, 100.0f - 3.5f - 14.0f},
      {"survival hard", 1, 2, {0, 0, 99, 99}, 100.0f - 2 * 2 * 3.5f * 1.3f},
      // HISCORE follows the score: 2 of 4 COOL is 100000, gauge 50.
      {"hiscore", 2, 0, {0, 0, 99, 99}, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetProgramState();
    events_.clear();
    g_settings.GAUGE = static_cast<int8_t>(c.gauge);
    g_settings.GAUGELEVEL = static_cast<int8_t>(c.gaugeLevel);
    Load(kFourNotes);
    for (int n = 0; n < 4; ++n) {
      if (c.offsets[n] != 99) Press(KeyOf(0), TickTimeUs(192 + 48 * n + c.offsets[n]) - 500.0, 3000.0);
    }
    Play();
    EXPECT_NEAR(g_play.players[0].gauge, c.expected, 1e-3);
    EXPECT_EQ(g_play.players[1].gauge, 0.0f);  // one side only
  }
}

TEST_F(ScoreTest, SurvivalFailsAtTheChangeThatEmptiesTheGauge) {
  g_settings.GAUGE = 1;
  g_playFlags.perfect = 1;  // sudden death: one BAD empties it
  Load(kFourNotes);
  Press(KeyOf(0), TickTimeUs(192 + 13) - 500.0);  // BAD
  EXPECT_EQ(Play(), kLoopResult);
  EXPECT_EQ(g_run.playEndCode, kPlayStopped);
  EXPECT_EQ(g_play.players[0].gauge, 0.0f);
  EXPECT_EQ(g_play.absTick, 205);  // ended at that very tick
  EXPECT_FALSE(PlayerCleared(0));
}

TEST_F(ScoreTest, ComboMaxComboAndTheMissShield) {
  // Eight notes on lane 0 every half beat; one far away on lane 1.
  Load("#00111:0101010101010101\n#00412:01\n");
  const int tick[8] = {192, 216, 240, 264, 288, 312, 336, 360};
  // Two presses on lane 1 with nothing in reach: two empty MISSes, combo kept,
  // the shield at 2.
  Press(KeyOf(1), TickTimeUs(100) - 500.0, 2000.0);
  Press(KeyOf(1), TickTimeUs(110) - 500.0, 2000.0);
  // Notes 0 and 1 COOL, 2 and 3 let pass (the shield takes both), 4 COOL,
  // 5 to 7 and lane 1's note let pass.
  for (int n : {0, 1, 4}) Press(KeyOf(0), TickTimeUs(tick[n]) - 500.0, 2000.0);
  Play();
  const PlayerState& p = g_play.players[0];
  EXPECT_EQ(p.cool, 3);
  EXPECT_EQ(p.maxCombo, 2);
  EXPECT_EQ(p.combo, 0);
  EXPECT_EQ(p.miss, 2 + 3 + 1);
  EXPECT_EQ(p.missShield, 0);
  EXPECT_EQ(p.score, 3 * 200000 / 9);
}

}  // namespace
