// The timing calibration: clicks at their exact output frames, presses
// measured from each click as it is heard by their own times, the median
// stored by Enter (and written to its file), Esc and too few presses
// storing nothing.
#include "screens/calibration.h"

#include <cmath>
#include <vector>

#include "config/timing_offset.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "screens/device_screen_fixture.h"

namespace {

constexpr double kStartMs = 200;  // Space starts the clicks
constexpr double kFirstClickMs = kStartMs + kFirstClickDelayUs / 1000.0;
constexpr double kBeatMs = kCalibrationBeatUs / 1000.0;

class CalibrationTest : public DeviceScreenFixture {
 protected:
  void SetUp() override {
    DeviceScreenFixture::SetUp();
    ASSERT_TRUE(in_.entered());
  }

  // The output latency of the device at the SOUND44K setting, in ms.
  static double LatencyMs() {
    testing_support::HeadlessScope scope;
    EXPECT_TRUE(InitSound(g_settings.SOUND44K));
    const double ms = OutputLatencyFrames() * 1000.0 / SoundOutputRate();
    ShutdownSound();
    return ms;
  }

  // Space to start, then a press `distancesMs[k]` after measured click k is
  // heard (NaN: no press), then `endKey` after the last beat.
  void Script(const std::vector<double>& distancesMs, int endKey) {
    const double heardMs = LatencyMs();
    Press(plat::VK_SPACE, kStartMs);
    for (size_t k = 0; k < distancesMs.size(); ++k) {
      if (std::isnan(distancesMs[k])) continue;
      Press(plat::VK_SPACE, kFirstClickMs + kBeatMs * (kCountInClicks + static_cast<double>(k)) + heardMs +
                                distancesMs[k]);
    }
    endMs_ = kFirstClickMs + kBeatMs * kCalibrationClicks + 300;
    Press(endKey, endMs_);
    QuitAt(endMs_ + 2000);
  }

  testing_support::TempDir dir_;
  testing_support::InDirectory in_{dir_.path()};
  double endMs_ = 0;
};

TEST(CalibrationMedian, OddEvenRoundedAndHeld) {
  const struct {
    std::vector<double> distances;
    int32_t median;
  } cases[] = {
      {{20.0}, 20},
      {{10.0, 30.0}, 20},
      {{1.0, 2.0, 3.0, 4.0}, 3},        // 2.5: halves away from zero
      {{-1.0, -2.0, -3.0, -4.0}, -3},
      {{-0.4, 0.3, 0.2}, 0},
      {{5.0, 400.0, -300.0, 6.0, 7.0}, 6},  // stray presses do not move it
      {{150.0, 160.0, 170.0}, 99},
      {{-150.0}, -99},
      {{}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MedianOffsetMs(c.distances.data(), static_cast<int>(c.distances.size())), c.median)
        << c.distances.size();
  }
}

TEST_F(CalibrationTest, ThePressesMedianBecomesTheOffset) {
  const struct {
    int8_t soundMode;
    std::vector<double> distances;
    int32_t offset;
  } cases[] = {
      {0, std::vector<double>(16, 20.0), 20},
      {1, std::vector<double>(16, 20.0), 20},
      {0, std::vector<double>(16, -15.0), -15},
      // A few stray presses, a missing beat and a beat pressed twice.
      {0, {20, 21, 19, 20, 120, 20, 22, 18, NAN, 20, 130, 20, 21, 19, -140, 20}, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.distances));
    ResetProgramState();
    BuildFontLayouts();
    events_.clear();
    g_settings.SOUND44K = c.soundMode;
    g_timingOffsetMs = 7;
    Script(c.distances, plat::VK_RETURN);
    // A second press for beat 3, later than the first: let go.
    Press(plat::VK_SPACE, kFirstClickMs + kBeatMs * (kCountInClicks + 2) + 100);
    EXPECT_EQ(Run(RunCalibration, true), 1);
    EXPECT_EQ(g_timingOffsetMs, c.offset);
    EXPECT_EQ(testing_support::ReadFile(dir_.path() + kTimingOffsetFile), FormatTimingOffset(c.offset));
  }
}

TEST_F(CalibrationTest, EscAndTooFewPressesKeepTheOffset) {
  // Esc after a full run; Enter after seven presses (then the quit).
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "too few");
    ResetProgramState();
    BuildFontLayouts();
    events_.clear();
    g_timingOffsetMs = 7;
    std::vector<double> distances(16, 20.0);
    if (!escape) {
      for (size_t k = 7; k < distances.size(); ++k) distances[k] = NAN;
    }
    Script(distances, escape ? plat::VK_ESCAPE : plat::VK_RETURN);
    EXPECT_EQ(Run(RunCalibration, true), escape ? 1 : 0);
    EXPECT_EQ(g_timingOffsetMs, 7);
    EXPECT_FALSE(plat::PathExists(dir_.path() + kTimingOffsetFile));
  }
}

TEST_F(CalibrationTest, EveryClickStartsOnItsFrame) {
  Script(std::vector<double>(16, 0.0), plat::VK_ESCAPE);
  ASSERT_EQ(Run(RunCalibration, true), 1);
  ASSERT_GT(audioRate_, 0);
  const int64_t latency = static_cast<int64_t>(std::lround(LatencyMs() * audioRate_ / 1000.0));
  // The first sounding frame of each click after silence.
  std::vector<int64_t> onsets;
  const int64_t frames = static_cast<int64_t>(audio_.size() / 2);
  int64_t quiet = 0;
  for (int64_t f = 0; f < frames; ++f) {
    if (audio_[static_cast<size_t>(2 * f)] == 0) {
      ++quiet;
      continue;
    }
    if (quiet > audioRate_ / 10) onsets.push_back(f);
    quiet = 0;
  }
  ASSERT_EQ(onsets.size(), static_cast<size_t>(kCalibrationClicks));
  for (int click = 0; click < kCalibrationClicks; ++click) {
    const double clickUs = (kFirstClickMs + kBeatMs * click) * 1000.0;
    EXPECT_EQ(onsets[static_cast<size_t>(click)], plat::TimeToFrame(static_cast<uint64_t>(clickUs), audioRate_) + latency)
        << click;
  }
}

}  // namespace
