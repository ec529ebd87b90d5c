// Starts stamped with a clock time: each sounds at OutputFrameAt(time) +
// OutputLatencyFrames(), checked to the frame on the headless output.
#include <gtest/gtest.h>

#include <algorithm>

#include "sound/mixer_fixture.h"

namespace {

// The first clock time that maps to output frame `frame`.
uint64_t TimeOfFrame(int64_t frame) {
  uint64_t t = static_cast<uint64_t>(frame) * 1000000 / static_cast<uint64_t>(SoundOutputRate());
  while (OutputFrameAt(t) < frame) ++t;
  return t;
}

// One timed start: the time it is stamped with, when the game posts it
// (relative to that time: the play loop posts a tick's sounds a pass after
// the tick's time), and the frame round(time x rate / 1e6) worked out by hand.
struct Stamp {
  uint64_t timeUs;
  int64_t postDelayUs;
  int64_t frame;
};

struct Rendered {
  std::vector<int16_t> output;
  std::vector<int64_t> frameAt;  // OutputFrameAt of each stamp
  int latency;
  uint64_t late;
};

// A whole run from virtual time 0: one 40-frame ramp per stamp, each in a
// slot of its own, posted in the order of the posting times.
Rendered Render(int soundMode, const std::vector<Stamp>& stamps) {
  testing_support::HeadlessScope scope;
  ResetSound();
  Rendered run{};
  EXPECT_EQ(InitSound(soundMode), 1);
  std::vector<size_t> order;
  for (size_t i = 0; i < stamps.size(); ++i) {
    PutImage(static_cast<int>(i) + 1, Ramp(40, static_cast<uint32_t>(SoundOutputRate())));
    order.push_back(i);
  }
  auto postTime = [&](size_t i) {
    int64_t t = static_cast<int64_t>(stamps[i].timeUs) + stamps[i].postDelayUs;
    return static_cast<uint64_t>(t < 0 ? 0 : t);
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return postTime(a) < postTime(b); });
  for (size_t i : order) {
    scope.backend().WaitUntil(postTime(i));
    EXPECT_EQ(PlaySampleAt(static_cast<int>(i) + 1, stamps[i].timeUs), 1) << stamps[i].timeUs;
  }
  scope.backend().WaitUntil(200000);
  for (const Stamp& s : stamps) run.frameAt.push_back(OutputFrameAt(s.timeUs));
  run.latency = OutputLatencyFrames();
  run.late = LateStarts();
  run.output = scope.backend().AudioOutput();
  ResetSound();
  return run;
}

TEST(TimedStart, EachSoundsAtTheFrameOfItsTimeAndRunsRepeatByteForByte) {
  const struct {
    int soundMode;
    int latency;  // two device buffers
    std::vector<Stamp> stamps;
  } rates[] = {
      {kSoundRate44k, 2 * 256,
       {{1, 0, 0},               // 0.0441
        {5000, 3, 220},          // 220.5: a tie goes to the earlier frame
        {11351, 10, 501},        // 500.579
        {23457, 0, 1034},        // 1034.454
        {34013, 5010, 1500},     // 1499.973, posted 5 ms late
        {45351, -45351, 2000}}}, // 1999.979, posted well ahead
      {kSoundRate22k, 2 * 128,
       {{1, 0, 0},
        {10000, 3, 220},         // 220.5
        {12345, 10, 272},        // 272.207
        {23457, 0, 517},         // 517.227
        {34013, 5010, 750},      // 749.987, posted 5 ms late
        {45351, -45351, 1000}}}, // 999.990
  };
  for (const auto& r : rates) {
    Rendered first = Render(r.soundMode, r.stamps);
    EXPECT_EQ(first.latency, r.latency) << r.soundMode;
    EXPECT_EQ(first.late, 0u) << r.soundMode;
    size_t from = 0;
    for (size_t i = 0; i < r.stamps.size(); ++i) {
      EXPECT_EQ(first.frameAt[i], r.stamps[i].frame) << r.stamps[i].timeUs;
      long heard = FirstSoundIn(first.output, from);
      EXPECT_EQ(heard, r.stamps[i].frame + r.latency) << r.stamps[i].timeUs;
      ASSERT_GE(heard, 0);
      EXPECT_EQ(first.output[2 * static_cast<size_t>(heard)], 1) << "the ramp from its first frame";
      from = static_cast<size_t>(heard) + 40;
    }
    Rendered second = Render(r.soundMode, r.stamps);
    EXPECT_TRUE(first.output == second.output) << r.soundMode;
  }
}

// Two starts of one slot inside one device buffer both sound at their own
// frames: the first until the second cuts it. The slowed and plain rates
// follow the call order, and a voice keeps its rate until it is cut.
TEST_F(Mixer, TwoStartsOfOneSlotInsideOneBufferBothSound) {
  const struct {
    const char* name;
    bool firstSlowed;
    int gap;  // frames between the two starts
    bool secondSlowed;
  } cases[] = {
      {"plain, then plain", false, 30, false},
      {"both on one frame: the second alone", false, 0, false},
      {"slowed, then plain", true, 30, false},
      {"plain, then slowed", false, 30, true},
  };
  const int slot = 5;
  const int latency = OutputLatencyFrames();
  for (const auto& c : cases) {
    Put(slot, Ramp(1000));  // at the file's rate again
    RunTo(backend().MicroTime() + 100000);
    // The next callbacks mix [R, R + 256), [R + 256, R + 512), [R + 512, R + 768).
    const int64_t r = static_cast<int64_t>(Frames());
    const int64_t f1 = r + 512 + 40;
    const int64_t f2 = f1 + c.gap;
    ASSERT_EQ((f1 - r) / SoundBufferFrames(), (f2 - r) / SoundBufferFrames()) << c.name;
    const uint64_t t1 = TimeOfFrame(f1 - latency);
    const uint64_t t2 = TimeOfFrame(f2 - latency);
    ASSERT_EQ(c.firstSlowed ? PlaySampleSlowedAt(slot, t1) : PlaySampleAt(slot, t1), 1) << c.name;
    const uint32_t firstRate = SampleFrequency(slot);
    ASSERT_EQ(c.secondSlowed ? PlaySampleSlowedAt(slot, t2) : PlaySampleAt(slot, t2), 1) << c.name;
    EXPECT_EQ(firstRate, c.firstSlowed ? 27562u : 44100u) << c.name;
    EXPECT_EQ(SampleFrequency(slot), c.secondSlowed ? 27562u : c.firstSlowed ? 44099u : 44100u) << c.name;
    EXPECT_EQ(IsSamplePlaying(slot), 1) << c.name;
    RunTo(backend().MicroTime() + 100000);
    // Eight frames in, the ramp shows 9 at the plain rate, and 6 at 27562 Hz
    // (source frame 5.0, which holds 6).
    const int16_t eighth[] = {9, 6};
    EXPECT_EQ(FirstSound(static_cast<size_t>(r)), f1) << c.name;
    if (c.gap > 8) {
      EXPECT_EQ(Left(static_cast<size_t>(f1 + 8)), eighth[c.firstSlowed]) << c.name;
    }
    EXPECT_EQ(Left(static_cast<size_t>(f2)), 1) << c.name;
    EXPECT_EQ(Left(static_cast<size_t>(f2 + 8)), eighth[c.secondSlowed]) << c.name;
    EXPECT_EQ(IsSamplePlaying(slot), 0) << c.name << ": both starts are over";
  }
  EXPECT_EQ(LateStarts(), 0u);
}

// A start whose frame the mixer has already mixed starts at the next frame
// mixed, and is counted; one just in time is not.
TEST_F(Mixer, AStartPastItsFrameStartsAtOnceAndIsCounted) {
  const struct {
    const char* name;
    int64_t behind;  // frames its frame lies before the next frame mixed
    int64_t heardAfter;
    uint64_t counted;
  } cases[] = {
      {"five frames ahead", -5, 5, 0},
      {"on the next frame mixed", 0, 0, 0},
      {"one frame late", 1, 0, 1},
      {"a second late", 44100, 0, 1},
  };
  Put(7, Ramp(100));
  RunTo(2000000);
  const int latency = OutputLatencyFrames();
  for (const auto& c : cases) {
    const uint64_t before = LateStarts();
    const int64_t next = static_cast<int64_t>(Frames());
    ASSERT_EQ(PlaySampleAt(7, TimeOfFrame(next - c.behind - latency)), 1) << c.name;
    RunTo(backend().MicroTime() + 10000);
    EXPECT_EQ(FirstSound(static_cast<size_t>(next)), next + c.heardAfter) << c.name;
    EXPECT_EQ(LateStarts() - before, c.counted) << c.name;
  }
}

// A stop silences the slot at once and drops its starts still waiting for
// their frames; a start posted after the stop sounds.
TEST_F(Mixer, StopsDropTheStartsStillWaiting) {
  const struct {
    const char* name;
    void (*stop)(int slot);
  } stops[] = {
      {"StopSample", &StopSample},
      {"StopChartSamples", [](int) { StopChartSamples(); }},
  };
  const int slot = 9;
  Put(slot, Ramp(200));
  for (const auto& s : stops) {
    const uint64_t now = backend().MicroTime();
    const size_t start = Frames();
    ASSERT_EQ(PlaySampleAt(slot, now + 1000), 1) << s.name;
    ASSERT_EQ(PlaySampleAt(slot, now + 50000), 1) << s.name;
    RunTo(now + 30000);  // the first has sounded, the second waits
    const size_t stopped = Frames();
    ASSERT_EQ(FirstSound(start), OutputFrameAt(now + 1000) + OutputLatencyFrames()) << s.name;
    s.stop(slot);
    EXPECT_EQ(IsSamplePlaying(slot), 0) << s.name;
    RunTo(now + 100000);
    EXPECT_EQ(FirstSound(stopped), -1) << s.name;
    const int64_t later = OutputFrameAt(now + 120000) + OutputLatencyFrames();
    ASSERT_EQ(PlaySampleAt(slot, now + 120000), 1) << s.name;
    EXPECT_EQ(IsSamplePlaying(slot), 1) << s.name;
    RunTo(now + 200000);
    EXPECT_EQ(FirstSound(stopped), later) << s.name;
    EXPECT_EQ(IsSamplePlaying(slot), 0) << s.name;
  }
}

// ScaleSampleRate reaches a sounding voice at the next device buffer.
TEST_F(Mixer, AFrequencyChangeReachesTheSoundingVoice) {
  Put(3, Ramp(4000));
  ASSERT_EQ(PlaySample(3), 1);
  RunTo(10000);  // frames 0..440 hold 1..441
  ScaleSampleRate(3, 2.0f);
  RunTo(20000);
  EXPECT_EQ(Left(440), 441);
  EXPECT_EQ(Left(441), 442);
  EXPECT_EQ(Left(442), 444);
  EXPECT_EQ(Left(443), 446);
}

}  // namespace
