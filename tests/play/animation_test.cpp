// The animation ticker of drawn plays: the judgement picture's frames by its
// age, the key beam fading after the key is let go, and the shown gauge
// following the play screen's target.
#include <gtest/gtest.h>

#include "play/play_fixture.h"

namespace {

class AnimationTest : public PlayFixture {};

TEST_F(AnimationTest, TheJudgementPictureAgesThroughItsFrames) {
  struct Case {
    double afterMs;
    int16_t phase;
    int16_t image;  // COOL's frames are pictures 0 to 3
  } cases[] = {{30, 1, 0}, {75, 2, 1}, {115, 3, 2}, {300, 4, 3}, {700, 0, 3}};
  for (const Case& c : cases) {
    ResetProgramState();
    events_.clear();
    Load("#00111:01\n");
    const double press = TickTimeUs(192) - 500.0;
    Press(KeyOf(0), press);
    QuitAt(press + c.afterMs * 1000.0);
    Play(true);
    const PlayerState& p = g_play.players[0];
    ASSERT_EQ(p.cool, 1);
    EXPECT_EQ(p.messagePhase, c.phase) << c.afterMs;
    EXPECT_EQ(p.messageImage, c.image) << c.afterMs;
  }
}

TEST_F(AnimationTest, TheKeyBeamFadesAfterTheKeyIsLetGo) {
  struct Case {
    double afterReleaseMs;
    int16_t least, most;
  } cases[] = {{-20, 10, 10}, {35, 6, 8}, {200, 0, 0}};
  for (const Case& c : cases) {
    ResetProgramState();
    events_.clear();
    Load("#00911:01\n");
    const double down = TickTimeUs(100), up = down + 100000.0;
    Down(KeyOf(2), down);
    Up(KeyOf(2), up);
    QuitAt(up + c.afterReleaseMs * 1000.0);
    Play(true);
    const int16_t beam = g_play.lanes[2].lightTimer;
    EXPECT_GE(beam, c.least) << c.afterReleaseMs;
    EXPECT_LE(beam, c.most) << c.afterReleaseMs;
  }
}

TEST_F(AnimationTest, TheShownGaugeMovesOneSegmentAPassTowardsItsTarget) {
  testing_support::HeadlessScope scope;
  StartMsTimer();
  struct Case {
    int16_t secondSide;
    int8_t secondShown;  // after five passes
  } cases[] = {{0, 0}, {8, 2}};
  for (const Case& c : cases) {
    ResetPlayState();
    g_chart.secondSide = c.secondSide;
    g_play.players[0].gaugeTarget = 3;
    g_play.players[1].gaugeTarget = 2;
    g_play.players[1].shownGauge = 0;
    const int8_t expected[5] = {1, 2, 3, 3, 3};
    for (int pass = 0; pass < 5; ++pass) {
      SetEffectClock(11);  // one 10-ms step is due
      TickAnimations();
      EXPECT_EQ(g_play.players[0].shownGauge, expected[pass]) << pass;
    }
    EXPECT_EQ(g_play.players[1].shownGauge, c.secondShown);
    g_play.players[0].gaugeTarget = 1;
    SetEffectClock(11);
    TickAnimations();
    EXPECT_EQ(g_play.players[0].shownGauge, 2);
    SetEffectClock(5);  // no step due: nothing moves
    TickAnimations();
    EXPECT_EQ(g_play.players[0].shownGauge, 2);
  }
  KillMsTimer();
}

}  // namespace
