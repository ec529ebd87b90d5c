// The speed rules: the row of an object under each SPEED, the speed a frame
// chooses (COMBO, focus, jet) and the VIEW rule.
#include "render/speed.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/program_reset.h"
#include "chart/options.h"
#include "play/play_flags.h"
#include "play/play_state.h"

namespace {

// Clears the program and play state before and after each test, so values set in g_play,
// g_playFlags or g_settings by one test never reach the next.
class SpeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetPlayState();
  }
  void TearDown() override {
    ResetProgramState();
    ResetPlayState();
  }
  // Returns a FrameSpeed that is zero apart from its rule, with randomTable pointing at table_.
  // PANIC and S-RANDOM therefore read the fixture's own table, which stays valid for the whole
  // test.
  FrameSpeed Rule(SpeedRule rule) {
    FrameSpeed s{};
    s.rule = rule;
    s.randomTable = table_;
    return s;
  }
  // Ten speed indices, each from 0 to 4. The gradual-change test rewrites them in place.
  uint8_t table_[10] = {0, 2, 4, 1, 3, 0, 2, 4, 1, 3};
};

TEST_F(SpeedTest, TheJudgementLineIsRow384AtEveryFixedSpeed) {
  for (int index = 0; index < kSpeedIndices; ++index) {
    EXPECT_EQ(FixedRow(index, 384.0), 384) << index;
    // Every index keeps 384 on 384, and with the lift taken off, the row is 375.
    EXPECT_EQ(FixedRow(index, 384.0) - kNoteLift, 375) << index;
  }
}

// Worked rows from the expected values: X0.5 maps 0 to 384 + (0 - 384) * 0.5 = 192. FREE with
// freeSpeed 25 (2.5) maps 0 to 384 - 960 = -576. RANDOM with transition 0 uses current X2: 384 +
// (100 - 384) * 2 = -184. PANIC note 13 reads table_[3] = 1 (X1.5): 384 - 426 = -42.
TEST_F(SpeedTest, RowsOfTheSpecialRules) {
  FrameSpeed free = Rule(SpeedRule::kFree);
  free.freeSpeed = 25;
  FrameSpeed random = Rule(SpeedRule::kRandom);
  random.current = 2;   // X2
  random.previous = 0;  // normal
  struct Case {
    const char* what;
    FrameSpeed speed;
    double position;
    int noteIndex;
    int32_t row;
  } cases[] = {
      {"X0.5 at the top", Rule(SpeedRule::kFixed), -384.0, 0, 0},
      {"X0.5 half way", Rule(SpeedRule::kFixed), 0.0, 0, 192},
      {"GRAVITY above the middle", Rule(SpeedRule::kGravity), 192.0, 0, kNoRow},
      {"GRAVITY", Rule(SpeedRule::kGravity), 288.0, 0, 96},
      {"GRAVITY at the line", Rule(SpeedRule::kGravity), 384.0, 0, 384},
      {"FREE 2.5 at the line", free, 384.0, 0, 384},
      {"FREE 2.5", free, 0.0, 0, -576},
      {"RANDOM done", random, 100.0, 0, 200 - 384},
      {"PANIC note 13 uses entry 3 (X1.5)", Rule(SpeedRule::kPanic), 100.0, 13, 150 - 192},
      {"PANIC leaves bar lines alone", Rule(SpeedRule::kPanic), 100.0, -1, 100},
      {"S-RANDOM before the first beat", Rule(SpeedRule::kSRandom), 40.0, 0, 40},
      {"S-RANDOM at a beat: the beat before's speed (X2)", Rule(SpeedRule::kSRandom), 96.0, 0, 96 * 2 - 384},
  };
  // Rule leaves index at zero, so the two X0.5 cases get kSpeedHalf here, after the array is
  // built.
  cases[0].speed.index = cases[1].speed.index = kSpeedHalf;
  // A noteIndex of -1 stands for a bar line, as in the PANIC bar-line case.
  for (const Case& c : cases) EXPECT_EQ(ObjectRow(c.speed, c.position, c.noteIndex), c.row) << c.what;
}

TEST_F(SpeedTest, RandomSpeedsChangeGraduallyAndKeepTheLine) {
  FrameSpeed s = Rule(SpeedRule::kRandom);
  s.current = 4;   // X4
  s.previous = 0;  // normal
  // from is the row at the previous speed (index 0) and to is the row at the current one (index
  // 4), both for position 200.
  const int32_t from = FixedRow(0, 200.0), to = FixedRow(4, 200.0);
  s.transition = kSpeedTransition;
  EXPECT_EQ(ObjectRow(s, 200.0, -1), from);
  s.transition = 0;
  EXPECT_EQ(ObjectRow(s, 200.0, -1), to);
  int32_t last = from;
  // The countdown runs the transition as the play does, from one below kSpeedTransition down to 0.
  // The row checked at each step is compared with the row of the step before.
  for (int t = kSpeedTransition - 1; t >= 0; --t) {
    s.transition = t;
    const int32_t row = ObjectRow(s, 200.0, -1);
    EXPECT_LE(std::abs(row - last), 5) << t;  // a few rows a step, never a jump
    EXPECT_EQ(ObjectRow(s, 384.0, -1), 384) << t;
    last = row;
  }
  // PANIC and S-RANDOM: whatever the table, a note on the line is on it.
  for (int shift = 0; shift < 5; ++shift) {
    // The shifts add up from one pass to the next, and % 5 keeps every entry a valid index from 0
    // to 4.
    for (uint8_t& e : table_) e = static_cast<uint8_t>((e + shift) % 5);
    for (int note = 0; note < 10; ++note) {
      EXPECT_EQ(ObjectRow(Rule(SpeedRule::kPanic), 384.0, note), 384);
      EXPECT_EQ(ObjectRow(Rule(SpeedRule::kSRandom), 384.0, note), 384);
    }
  }
}

// Under COMBO the larger of the two players' combos sets the index, as {0, 11} shows. The
// thresholds in these cases are 10 → 0, 11 → 1, 801 → 7 and 1001 → 8.
TEST_F(SpeedTest, TheFramesSpeedIndex) {
  struct Case {
    const char* what;
    int speed;
    int32_t combo[2];
    bool focus, jet;
    int framePhase;
    int index;
  } cases[] = {
      {"fixed", 3, {0, 0}, false, false, 0, 3},
      {"focus on phase 0 is one slower", 3, {0, 0}, true, false, 0, 2},
      {"focus on other phases", 3, {0, 0}, true, false, 1, 3},
      {"focus leaves 16x alone", 8, {0, 0}, true, false, 0, 8},
      {"jet is two faster", 3, {0, 0}, false, true, 1, 5},
      {"jet from X0.5 is X1.5", kSpeedHalf, {0, 0}, false, true, 1, 1},
      {"jet stops at 24x", 8, {0, 0}, false, true, 1, 9},
      {"COMBO 10", kSpeedCombo, {10, 3}, false, false, 0, 0},
      {"COMBO 11 on either side", kSpeedCombo, {0, 11}, false, false, 0, 1},
      {"COMBO 801", kSpeedCombo, {801, 0}, false, false, 0, 7},
      {"COMBO 1001: 16x", kSpeedCombo, {5, 1001}, false, false, 0, 8},
      {"GRAVITY draws bar lines at normal", kSpeedGravity, {0, 0}, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Both sides are written on every case, because COMBO reads either player.
    g_play.players[0].combo = c.combo[0];
    g_play.players[1].combo = c.combo[1];
    g_playFlags.focus = c.focus;
    g_playFlags.jet = c.jet;
    EXPECT_EQ(ChooseFrameSpeed(c.speed, c.framePhase).index, c.index) << c.what;
  }
}

// Under RANDOM the frame speed copies randomSpeed, previousRandomSpeed and speedFlash straight
// from g_play into current, previous and transition.
TEST_F(SpeedTest, RandomSpeedFollowsThePlayEngine) {
  g_play.randomSpeed = 5;
  g_play.previousRandomSpeed = 1;
  g_play.speedFlash = 40;
  const FrameSpeed s = ChooseFrameSpeed(kSpeedRandom, 0);
  EXPECT_EQ(s.rule, SpeedRule::kRandom);
  EXPECT_EQ(s.current, 5);
  EXPECT_EQ(s.previous, 1);
  EXPECT_EQ(s.transition, 40);
}

// Each VIEW hides a band of rows: VIEW 0 hides row 0, VIEW 1 hides rows from 192, VIEW 3 hides
// rows up to 192, and VIEW 4 shows only 173 to 211. VIEW 2 also depends on the beat: 16 is shown
// and 17 is not.
TEST_F(SpeedTest, ViewHidesNotesByRow) {
  struct Case {
    int view;
    int32_t row;
    int32_t beat;
    bool shown;
  } cases[] = {
      {0, 1, 30, true},    {0, 0, 30, false},   {1, 191, 30, true},  {1, 192, 30, false}, {3, 192, 30, false},
      {3, 193, 30, true},  {4, 172, 30, false}, {4, 173, 30, true},  {4, 211, 30, true},  {4, 212, 30, false},
      {2, 100, 16, true},  {2, 100, 17, false}, {2, 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteVisible(c.view, c.row, c.beat), c.shown) << "VIEW " << c.view << " row " << c.row;
  }
}

}  // namespace
