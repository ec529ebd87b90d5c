// The judgement offset: a press at time t is judged exactly as a press at
// t - offset would be without one, on both sides of the note and across the
// edges of the candidate reach, while its sound still starts at t.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/timing_offset.h"
#include "play/play_fixture.h"
#include "play/score.h"

namespace {

// One note on lane 0 at measure 1 tick 0 (absolute tick 192); 10 ms a tick.
constexpr const char* kOneNote = "#00111:01\n";
constexpr int kNoteTick = 192;

struct Outcome {
  size_t presses;
  int judgement, distance, noteAbsTick;
  int cool, great, good, bad, miss;
  uint64_t pressUs;
};

class TimingOffsetTest : public PlayFixture {
 protected:
  // The one note pressed at `pressUs` with the offset at `offsetMs`.
  Outcome PlayOnce(int32_t offsetMs, double pressUs, const char* chart = kOneNote) {
    ResetProgramState();
    events_.clear();
    g_timingOffsetMs = offsetMs;
    Load(chart);
    Press(KeyOf(0), pressUs);
    EXPECT_EQ(Play(), kLoopResult);
    const PlayerState& p = g_play.players[0];
    Outcome o{g_pressReports.size(), -1, -1, -1, p.cool, p.great, p.good, p.bad, p.miss, 0};
    if (!g_pressReports.empty()) {
      const PressReport& r = g_pressReports[0];
      o.judgement = r.judgement;
      o.distance = r.distance;
      o.noteAbsTick = r.noteAbsTick;
      o.pressUs = r.timeUs;
    }
    return o;
  }
};

TEST_F(TimingOffsetTest, APressIsJudgedAsOneOffsetEarlierWithout) {
  constexpr int kReach = 18;  // past the candidate reach on both sides
  std::vector<Outcome> plains;
  for (int d = -kReach; d <= kReach; ++d) {
    plains.push_back(PlayOnce(0, TickTimeUs(kNoteTick + d) - 1000.0));
    if (std::abs(d) < kCandidateWindow) {
      ASSERT_EQ(plains.back().distance, std::abs(d));  // the times are right
    }
  }
  // Offsets of whole and of fractional ticks, late and early players.
  for (int32_t offset : {20, 25, 99, -37, -99}) {
    for (int d = -kReach; d <= kReach; ++d) {
      SCOPED_TRACE("offset " + std::to_string(offset) + " ms, " + std::to_string(d) + " ticks off");
      const double judgedUs = TickTimeUs(kNoteTick + d) - 1000.0;
      const Outcome& plain = plains[static_cast<size_t>(d + kReach)];
      const Outcome shifted = PlayOnce(offset, judgedUs + offset * 1000.0);
      ASSERT_EQ(shifted.presses, plain.presses);
      EXPECT_EQ(shifted.judgement, plain.judgement);
      EXPECT_EQ(shifted.distance, plain.distance);
      EXPECT_EQ(shifted.noteAbsTick, plain.noteAbsTick);
      EXPECT_EQ(shifted.cool, plain.cool);
      EXPECT_EQ(shifted.great, plain.great);
      EXPECT_EQ(shifted.good, plain.good);
      EXPECT_EQ(shifted.bad, plain.bad);
      // The note counts once, pressed or passed.
      EXPECT_EQ(shifted.miss, plain.miss);
      // The press keeps its own time (its sound starts there).
      EXPECT_EQ(shifted.pressUs, static_cast<uint64_t>(judgedUs + offset * 1000.0));
    }
  }
}

TEST_F(TimingOffsetTest, ALateOffsetLooksBackAcrossATempoChange) {
  // The tempo doubles at measure 1 (5 ms a tick from there); the note stands
  // 8 ticks after it, so the presses and the moments they are judged at lie
  // on both sides of the change.
  const std::string chart = "#00103:FA\n#00111:" + std::string("0001") + std::string(44, '0') + "\n";
  const int noteTick = kNoteTick + 8;
  auto tickTimeUs = [&](int abs) {
    return abs <= kNoteTick ? TickTimeUs(abs) : TickTimeUs(kNoteTick) + (abs - kNoteTick) * 5000.0;
  };
  for (int32_t offset : {40, 99}) {
    for (int d = -18; d <= 18; ++d) {
      SCOPED_TRACE("offset " + std::to_string(offset) + " ms, " + std::to_string(d) + " ticks off");
      const double judgedUs = tickTimeUs(noteTick + d) - 1000.0;
      const Outcome plain = PlayOnce(0, judgedUs, chart.c_str());
      if (std::abs(d) < kCandidateWindow) {
        ASSERT_EQ(plain.distance, std::abs(d));  // the times are right
      }
      const Outcome shifted = PlayOnce(offset, judgedUs + offset * 1000.0, chart.c_str());
      ASSERT_EQ(shifted.presses, plain.presses);
      EXPECT_EQ(shifted.judgement, plain.judgement);
      EXPECT_EQ(shifted.distance, plain.distance);
      EXPECT_EQ(shifted.miss, plain.miss);
    }
  }
}

TEST_F(TimingOffsetTest, TheOffsetMovesTheJudgementItself) {
  // 20 ms late: on time with the offset, two ticks late without it.
  const double lateUs = TickTimeUs(kNoteTick) - 1000.0 + 20000.0;
  const Outcome with = PlayOnce(20, lateUs);
  EXPECT_EQ(with.judgement, kJudgeCool);
  EXPECT_EQ(with.distance, 0);
  const Outcome without = PlayOnce(0, lateUs);
  EXPECT_EQ(without.distance, 2);
  // An offset the wrong way makes it worse.
  EXPECT_EQ(PlayOnce(-20, lateUs).distance, 4);
}

TEST_F(TimingOffsetTest, AnUnplayedNoteIsMissedOnceWhateverTheOffset) {
  for (int32_t offset : {0, 99, -99}) {
    SCOPED_TRACE(offset);
    ResetProgramState();
    events_.clear();
    g_timingOffsetMs = offset;
    Load("#00111:01010101\n");
    EXPECT_EQ(Play(), kLoopResult);
    EXPECT_EQ(g_play.players[0].miss, 4);
    EXPECT_TRUE(g_pressReports.empty());
  }
}

}  // namespace
