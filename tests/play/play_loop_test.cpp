// The play loop: where a chart ends, the keys that leave it, autoplay,
// replay, and the timeline's edge cases (the first tick, tempo changes at a
// measure's last tick).
#include <gtest/gtest.h>

#include "play/play_fixture.h"
#include "play/score.h"

namespace {

class PlayLoopTest : public PlayFixture {};

TEST_F(PlayLoopTest, TheChartEndsThreeMeasuresAfterItsLast) {
  Load("#00211:01\n");  // the last measure is 2
  EXPECT_EQ(Play(), kLoopResult);
  EXPECT_EQ(g_run.playEndCode, kPlayPassed);
  EXPECT_EQ(g_play.play.measure, 5);
  EXPECT_EQ(g_play.play.tick, 0);
  EXPECT_EQ(g_play.players[0].miss, 1);
}

TEST_F(PlayLoopTest, EscapeF11AndF12) {
  struct Case {
    std::vector<int> keys;
    PlayLoopResult result;
    int32_t endCode;
    int lastTick;  // the last tick that ran
  } cases[] = {
      // Escape leaves as soon as the loop sees it, between two ticks too.
      {{plat::VK_ESCAPE}, kLoopResult, kPlayStopped, 99},
      // F11 and F12 act at the tick of their time, a tap as short as it is.
      {{plat::VK_F1 + 10}, kLoopAgain, kPlayRestart, 100},
      {{plat::VK_F1 + 11}, kLoopLeave, kPlayLeave, 100},
      {{plat::VK_F1 + 10, plat::VK_F1 + 11}, kLoopLeave, kPlayLeave, 100},  // F12 wins over F11
  };
  for (const Case& c : cases) {
    ResetProgramState();
    events_.clear();
    Load("#00911:01\n");
    for (int vk : c.keys) Press(vk, TickTimeUs(100) - 300.0, 200.0);  // a tap inside one tick
    EXPECT_EQ(Play(), c.result) << c.keys[0];
    EXPECT_EQ(g_run.playEndCode, c.endCode);
    EXPECT_EQ(g_play.absTick, c.lastTick);  // nothing ran after it
  }
  // The quit message ends the loop as itself, not as a choice.
  ResetProgramState();
  events_.clear();
  Load("#00911:01\n");
  QuitAt(TickTimeUs(50));
  EXPECT_EQ(Play(), kLoopQuit);
}

TEST_F(PlayLoopTest, AutoplayPlaysEveryNoteAndNeverEndsByItself) {
  g_settings.AUTOPLAY = 1;
  Load("#00111:01010101\n");
  ASSERT_EQ(g_run.playMode, kPlayAuto);
  QuitAt(TickTimeUs(192 * 8));
  EXPECT_EQ(Play(), kLoopQuit);
  EXPECT_EQ(g_play.players[0].miss, 0);  // nothing judged, nothing missed
  EXPECT_EQ(g_play.players[0].gauge, 100.0f);
  EXPECT_EQ(g_play.players[0].messageImage, kAutoPlayLabel);
}

TEST_F(PlayLoopTest, ReplayFollowsOneMeasureAfterTheLast) {
  g_settings.REPLAY = 1;
  Load("#00111:0101\n");
  Press(KeyOf(0), TickTimeUs(192) - 500.0);
  Press(KeyOf(0), TickTimeUs(288 + 4) - 500.0);
  QuitAt(TickTimeUs(192 * 7));
  EXPECT_EQ(Play(), kLoopQuit);
  EXPECT_EQ(g_run.playMode, kPlayReplay);
  EXPECT_EQ(g_settings.REPLAY, 0);
  EXPECT_EQ(g_replayCounts.pressCount[0], 2);
  EXPECT_EQ(g_play.replay[0][0].measure, 1);
  EXPECT_EQ(g_play.replay[0][0].tick, 0);
  EXPECT_EQ(g_play.replay[0][0].judgement, kJudgeCool);
  EXPECT_EQ(g_play.replay[0][1].judgement, kJudgeGreat);
  // The replay keeps the play's counts and is not judged again.
  EXPECT_EQ(g_play.players[0].cool, 1);
  EXPECT_EQ(g_play.players[0].great, 1);
  EXPECT_EQ(g_play.players[0].miss, 0);
}

TEST_F(PlayLoopTest, TheFirstTicksNotesReachTheLineOnTime) {
  Load("#00011:01\n#00012:0001\n");  // lane 0 at tick 0, lane 1 at tick 96
  Press(KeyOf(0), TickTimeUs(0) - 500.0);
  Press(KeyOf(1), TickTimeUs(96) - 500.0);
  Play();
  ASSERT_EQ(g_pressReports.size(), 2u);
  EXPECT_EQ(g_pressReports[0].distance, 0);
  EXPECT_EQ(g_pressReports[1].distance, 0);
  EXPECT_EQ(g_play.players[0].cool, 2);
  EXPECT_NEAR(Measure0Us(), TickTimeUs(0), 1e-3);
}

TEST_F(PlayLoopTest, ASecondTempoChangeAtAMeasuresLastTickComesAtTheNextTick) {
  // Two changes at measure 1's last tick: 240 (channel 03), then #BPM01 = 60.
  Load("#BPM01 60\n#00103:" + std::string(190 * 2, '0') + "F0" + "\n#00108:" + std::string(190 * 2, '0') +
       "01" + "\n#00311:01\n");
  ASSERT_EQ(g_chart.tempo.count, 2);
  QuitAt(TickTimeUs(192 + 190) + 20000.0);
  Play();
  // Both changes have happened by measure 2 tick 0: the second one there.
  EXPECT_DOUBLE_EQ(g_play.tempo, 60.0);
}

TEST_F(PlayLoopTest, ExtremeTemposKeepTheLoopResponsive) {
  // A billion beats a minute: the whole chart in far less than a millisecond,
  // the loop still pumping between bursts of ticks.
  bpm_ = 1e9;
  Load("#00111:01\n#00203:FF\n");
  EXPECT_EQ(Play(), kLoopResult);
  EXPECT_EQ(g_run.playEndCode, kPlayPassed);
  // A thousandth of a beat a minute: a tick every 1250 s, and Escape leaves
  // between two ticks.
  ResetProgramState();
  events_.clear();
  bpm_ = 0.001;
  Load("#00111:01\n");
  Press(plat::VK_ESCAPE, 3e6);
  EXPECT_EQ(Play(), kLoopResult);
  EXPECT_EQ(g_run.playEndCode, kPlayStopped);
  EXPECT_LT(g_play.ticksRun, 1);
}

}  // namespace
