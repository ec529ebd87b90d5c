#include "platform/audio_clock.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

// Before this much history the pace is taken as the nominal rate.
constexpr uint64_t kMinPaceSpanUs = 100000;
// After the lock-in, how far the line may move at one callback: its height by
// 1% of the callback's frames, its slope by 10 ppm of itself.
constexpr double kMaxHeightStep = 0.01;
constexpr double kMaxSlopeStep = 1e-5;

double Clamp(double x, double low, double high) { return std::min(std::max(x, low), high); }

}  // namespace

void AudioClock::Start(int rate) {
  nominalSlope_ = rate > 0 ? rate / 1e6 : 0.0;
  count_ = 0;
  next_ = 0;
  firstUs_ = 0;
  largestBuffer_ = 0;
  shortfall_ = 0.0;
  published_ = false;
  Publish(Line{0, 0.0, 0.0});
  locked_.store(false, std::memory_order_release);
  latency_.store(0, std::memory_order_relaxed);
}

AudioClock::Line AudioClock::Read() const {
  for (;;) {
    uint32_t s = sequence_.load(std::memory_order_acquire);
    if (s & 1) continue;  // the audio thread is halfway through three stores
    Line line{anchorUs_.load(std::memory_order_relaxed), anchorFrame_.load(std::memory_order_relaxed),
              slope_.load(std::memory_order_relaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence_.load(std::memory_order_relaxed) == s) return line;
  }
}

void AudioClock::Publish(const Line& line) {
  uint32_t s = sequence_.load(std::memory_order_relaxed);
  sequence_.store(s + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  anchorUs_.store(line.anchorUs, std::memory_order_relaxed);
  anchorFrame_.store(line.anchorFrame, std::memory_order_relaxed);
  slope_.store(line.slope, std::memory_order_relaxed);
  sequence_.store(s + 2, std::memory_order_release);
}

int64_t AudioClock::FrameAt(uint64_t us) const {
  Line line = Read();
  double x = line.anchorFrame + static_cast<double>(static_cast<int64_t>(us - line.anchorUs)) * line.slope;
  return static_cast<int64_t>(std::ceil(x - 0.5));
}

void AudioClock::Callback(uint64_t nowUs, int64_t framesBefore, int frames) {
  if (nominalSlope_ == 0.0) return;
  if (count_ == 0) firstUs_ = nowUs;
  timeUs_[next_] = nowUs;
  frames_[next_] = framesBefore;
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
  largestBuffer_ = std::max(largestBuffer_, frames);
  const bool locked = locked_.load(std::memory_order_relaxed);
  Line old = published_ ? Read() : Line{nowUs, static_cast<double>(framesBefore), nominalSlope_};

  // The point of a callback relative to now: how far it lies above a line of
  // slope `slope` through (now, framesBefore).
  auto height = [&](int i, double slope) {
    return static_cast<double>(frames_[i] - framesBefore) +
           static_cast<double>(static_cast<int64_t>(nowUs - timeUs_[i])) * slope;
  };
  const int oldest = (next_ - count_ + kWindow) % kWindow;

  // The pace: between the highest point of the oldest quarter of the window
  // and that of the newest quarter (the callbacks that came earliest for
  // their frames), at least half the window apart.
  double pace = published_ ? old.slope : nominalSlope_;
  if (nowUs - timeUs_[oldest] >= kMinPaceSpanUs) {
    const int quarter = std::max(count_ / 4, 1);
    int best[2] = {oldest, (oldest + count_ - quarter) % kWindow};
    for (int k = 0; k < quarter; ++k) {
      const int older = (oldest + k) % kWindow;
      const int newer = (oldest + count_ - quarter + k) % kWindow;
      if (height(older, old.slope) > height(best[0], old.slope)) best[0] = older;
      if (height(newer, old.slope) > height(best[1], old.slope)) best[1] = newer;
    }
    if (timeUs_[best[1]] > timeUs_[best[0]]) {
      pace = static_cast<double>(frames_[best[1]] - frames_[best[0]]) /
             static_cast<double>(timeUs_[best[1]] - timeUs_[best[0]]);
      pace = Clamp(pace, 0.5 * nominalSlope_, 2.0 * nominalSlope_);
    }
  }
  // The height at now of the line of that pace lying on or above every point.
  double top = 0.0;
  for (int k = 0; k < count_; ++k) top = std::max(top, height((oldest + k) % kWindow, pace));
  const double target = static_cast<double>(framesBefore) + top;

  const double current = old.anchorFrame + static_cast<double>(static_cast<int64_t>(nowUs - old.anchorUs)) * old.slope;
  Line line{nowUs, target, pace};
  if (!locked) {
    // What this callback asked beyond the line every earlier start was timed by.
    if (published_ && nowUs - firstUs_ >= kLockInUs / 2) {
      shortfall_ = std::max(shortfall_, static_cast<double>(framesBefore) - current);
    }
  } else {
    double step = kMaxHeightStep * frames;
    line.anchorFrame = current + Clamp(target - current, -step, step);
    line.slope = old.slope + Clamp(pace - old.slope, -kMaxSlopeStep * old.slope, kMaxSlopeStep * old.slope);
  }
  Publish(line);
  published_ = true;

  if (!locked && nowUs - firstUs_ >= kLockInUs) {
    int slack = static_cast<int>(std::ceil(static_cast<double>(kPostSlackUs) * line.slope));
    int latency = largestBuffer_ + 1 + static_cast<int>(std::ceil(shortfall_)) + slack;
    latency_.store(std::min(latency, 2 * largestBuffer_), std::memory_order_relaxed);
    locked_.store(true, std::memory_order_release);
  }
}

}  // namespace plat
