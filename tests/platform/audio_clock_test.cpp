// The lock of a real device's frame counter to the clock, fed with the
// callbacks of simulated devices: every start posted when its time has come
// reaches the mixer before its frame, the sound's delay after its time does
// not drift, and the line never jumps.
#include "platform/audio_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using plat::AudioClock;

constexpr int kRate = 44100;
constexpr int kBuffer = 256;
constexpr uint64_t kRunUs = 20000000;

// How a device asks for its buffers.
struct Device {
  const char* name;
  double pace;       // the frames it takes for every frame of the nominal rate
  int burst;         // buffers asked for at each wake-up
  uint64_t lateUs;   // a wake-up comes up to this much late
  int prefill;       // buffers asked for at once when it starts
};

// A small fixed random sequence.
struct Lcg {
  uint64_t state;
  uint64_t Next(uint64_t below) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return below == 0 ? 0 : (state >> 33) % below;
  }
};

struct Outcome {
  int latency;
  int posts;
  int late;
  int64_t delaySpread;  // largest minus smallest delay of a sound after its time, in frames
  double worstStep;     // the most the line moved between two posts beyond the device's own pace, in frames
};

// Plays the device for kRunUs against a poster that, every 0.2 to 1.5 ms,
// posts a start stamped up to kPostSlackUs before the moment it posts.
Outcome Simulate(const Device& d) {
  AudioClock clock;
  clock.Start(kRate);
  Lcg random{12345};
  const double wakeUs = 1e6 * d.burst * kBuffer / (kRate * d.pace);
  std::vector<int64_t> waiting;  // frames of starts posted since the last callback
  int64_t handed = 0;
  uint64_t nextPost = 0;
  Outcome out{0, 0, 0, 0, 0.0};
  int64_t lowDelay = INT64_MAX, highDelay = INT64_MIN;
  bool havePrevious = false;
  uint64_t previousPost = 0;
  int64_t previousLine = 0;
  for (int wake = 0;; ++wake) {
    const uint64_t at = 1000 + static_cast<uint64_t>(wake * wakeUs) + random.Next(d.lateUs + 1);
    if (at > kRunUs) break;
    // The poster, up to this wake-up.
    for (; nextPost < at; nextPost += 200 + random.Next(1300)) {
      if (!clock.Locked()) continue;  // nothing is posted before the device is open
      const uint64_t stamp = nextPost - random.Next(AudioClock::kPostSlackUs + 1);
      const int64_t frame = clock.FrameAt(stamp) + clock.LatencyFrames();
      waiting.push_back(frame);
      // The device plays frame n at 1000 us + n / (rate x pace), after its prefill.
      const int64_t played = static_cast<int64_t>((static_cast<double>(stamp) - 1000.0) * kRate * d.pace / 1e6);
      lowDelay = std::min(lowDelay, frame - played);
      highDelay = std::max(highDelay, frame - played);
      const int64_t line = clock.FrameAt(nextPost);
      if (havePrevious) {
        double paced = static_cast<double>(nextPost - previousPost) * kRate * d.pace / 1e6;
        out.worstStep = std::max(out.worstStep, std::abs(static_cast<double>(line - previousLine) - paced));
      }
      havePrevious = true;
      previousPost = nextPost;
      previousLine = line;
      ++out.posts;
    }
    const int buffers = d.burst + (wake == 0 ? d.prefill : 0);
    for (int b = 0; b < buffers; ++b) {
      clock.Callback(at + static_cast<uint64_t>(b) * 20, handed, kBuffer);
      for (int64_t frame : waiting) out.late += frame < handed ? 1 : 0;
      waiting.clear();
      handed += kBuffer;
    }
  }
  out.latency = clock.LatencyFrames();
  out.delaySpread = highDelay - lowDelay;
  return out;
}

TEST(AudioClock, StartsPostedInTimeAreNeverLateAndTheLineFollowsTheDevice) {
  const Device devices[] = {
      {"steady", 1.0, 1, 0, 1},
      {"late wake-ups", 1.0, 1, 1500, 1},
      {"a server asking four buffers at once", 1.0, 4, 300, 3},
      {"a crystal 100 ppm fast", 1.0001, 1, 200, 1},
      {"a crystal 100 ppm slow", 0.9999, 1, 200, 1},
      {"a silent device 9% fast", 1.09, 1, 500, 0},
      {"a silent device 6% slow", 0.94, 1, 500, 0},
  };
  for (const Device& d : devices) {
    Outcome o = Simulate(d);
    EXPECT_GT(o.latency, kBuffer) << d.name;
    EXPECT_LE(o.latency, 2 * kBuffer) << d.name;
    EXPECT_GT(o.posts, 20000) << d.name;
    EXPECT_EQ(o.late, 0) << d.name;
    // Over 20 s the sounds keep their delay after their times to within 1 ms
    // (no drift)...
    EXPECT_LE(o.delaySpread, 44) << d.name;
    // ... and between two posts the line never moves more than 16 frames off
    // the device's own pace (no jump).
    EXPECT_LE(o.worstStep, 16.0) << d.name;
  }
}

}  // namespace
