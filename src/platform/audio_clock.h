// Ties a real audio device's frame counter to the clock.
//
// The device asks for frames in buffers, at moments its own crystal decides;
// the game knows only MicroTime(). At the start of every callback the clock is
// given the time and the frames handed over before it, and keeps a straight
// line frame(t) through those points that lies on or above every one of them:
// at any moment the line has reached at least the frames already asked for.
// Its slope is the device's measured pace (which is not quite the nominal
// rate, and SDL's silent device is far from it); it sits on the earliest
// callbacks, so a callback that comes late (the thread woke late) moves
// nothing. The first kLockInUs of callbacks lock the line in; after that it
// only moves slowly, never by a jump that would move a scheduled sound
// backwards or make it skip.
//
// Latency: a start posted at time t for frame(t) + L is taken by the next
// callback, which mixes from at most one buffer past the line, so L is one
// buffer, plus what the line fell short of a callback during the lock-in, plus
// kPostSlackUs for the poster (a play loop sees a press or a tick a little
// after its time), and never more than two buffers.
//
// Threads: Callback() on the audio thread only; FrameAt(), Locked() and
// LatencyFrames() on any thread, without waiting for the audio thread.
#pragma once

#include <atomic>
#include <cstdint>

namespace plat {

class AudioClock {
 public:
  static constexpr uint64_t kLockInUs = 300000;
  static constexpr uint64_t kPostSlackUs = 2000;
  static constexpr int kWindow = 512;  // callbacks the line is fitted to (3 s of 256-frame buffers at 44.1 kHz)

  // Starts over for a device at `rate` frames per second; until the first
  // callback FrameAt() is 0.
  void Start(int rate);
  // The audio thread, first thing in every callback: the clock time now, the
  // frames handed to the device before this callback, and this callback's frames.
  void Callback(uint64_t nowUs, int64_t framesBefore, int frames);

  // The frame the line stands at at clock time `us` (rounded as TimeToFrame rounds).
  int64_t FrameAt(uint64_t us) const;
  // True once the lock-in is over; from then on LatencyFrames() is fixed.
  bool Locked() const { return locked_.load(std::memory_order_acquire); }
  int LatencyFrames() const { return latency_.load(std::memory_order_relaxed); }

 private:
  struct Line {
    uint64_t anchorUs;
    double anchorFrame;
    double slope;  // frames per microsecond
  };
  Line Read() const;
  void Publish(const Line& line);

  // The audio thread's own.
  double nominalSlope_ = 0.0;
  uint64_t timeUs_[kWindow] = {};
  int64_t frames_[kWindow] = {};
  int count_ = 0;  // points held, up to kWindow
  int next_ = 0;   // where the next point goes
  uint64_t firstUs_ = 0;
  int largestBuffer_ = 0;
  double shortfall_ = 0.0;  // the most a callback asked past the line, late in the lock-in
  bool published_ = false;

  // Shared: the line under a sequence lock (odd while being written), the
  // lock-in flag and the latency.
  std::atomic<uint32_t> sequence_{0};
  std::atomic<uint64_t> anchorUs_{0};
  std::atomic<double> anchorFrame_{0.0};
  std::atomic<double> slope_{0.0};
  std::atomic<bool> locked_{false};
  std::atomic<int> latency_{0};
};

}  // namespace plat
