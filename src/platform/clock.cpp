#include "platform/clock.h"

#include <climits>
#include <cmath>

#include "platform/platform.h"

FrameClock g_frameClock;

namespace {

// A counter of the 1 ms timer: milliseconds since `baseUs` of timer time.
struct MsCounter {
  int64_t baseUs;
};

struct MsTimer {
  bool running;
  uint64_t stoppedAtUs;  // timer time stands here while not running
  MsCounter menu, fps, effect;
};
MsTimer g_timer;

int64_t TimerNow() {
  return static_cast<int64_t>(g_timer.running ? plat::MicroTime() : g_timer.stoppedAtUs);
}

int64_t ReadMs(const MsCounter& c) {
  int64_t d = TimerNow() - c.baseUs;
  // Whole milliseconds, rounded towards minus infinity like a tick count.
  return d >= 0 ? d / 1000 : -((-d + 999) / 1000);
}

void SetMs(MsCounter& c, int64_t ms) { c.baseUs = TimerNow() - ms * 1000; }

uint32_t Elapsed(uint32_t reading, uint32_t last) { return (reading - last) & (kCounterWrap - 1); }

// The budget saturates instead of overflowing after hours without a frame.
void AddToBudget(int32_t& budget, uint32_t elapsed) {
  int64_t b = static_cast<int64_t>(budget) + elapsed;
  budget = b > INT32_MAX ? INT32_MAX : static_cast<int32_t>(b);
}

}  // namespace

uint32_t CounterRead() { return static_cast<uint32_t>(plat::MicroTime()) >> 2; }

uint32_t FramePeriod(int32_t framesPerSecond) {
  if (framesPerSecond < 1) framesPerSecond = kDefaultMaxFps;
  if (framesPerSecond > kMaxFrameRate) framesPerSecond = kMaxFrameRate;
  return 250000u / static_cast<uint32_t>(framesPerSecond);
}

uint32_t FrameClockStart(int32_t framesPerSecond) {
  g_frameClock.period = FramePeriod(framesPerSecond);
  g_frameClock.budget = 0;
  g_frameClock.last = CounterRead();
  return g_frameClock.last;
}

int FrameDue() {
  FrameClock& f = g_frameClock;
  uint32_t reading = CounterRead();
  AddToBudget(f.budget, Elapsed(reading, f.last));
  while (f.budget < 0) {
    // Ahead of time: wait until the counter has made up the budget. The wait
    // is the platform's (busy on a real machine, a jump of the virtual clock
    // in a headless run), and it never ends early.
    uint64_t now = plat::MicroTime();
    uint64_t target = ((now >> 2) + static_cast<uint64_t>(-static_cast<int64_t>(f.budget))) << 2;
    plat::Current().WaitUntil(target);
    f.last = reading;
    reading = CounterRead();
    AddToBudget(f.budget, Elapsed(reading, f.last));
  }
  f.last = reading;
  f.budget -= static_cast<int32_t>(f.period);
  return f.budget < 0 ? 1 : 0;
}

FramePoll PollFrame() {
  FrameClock& f = g_frameClock;
  const uint32_t reading = CounterRead();
  int32_t budget = f.budget;
  AddToBudget(budget, Elapsed(reading, f.last));
  if (budget < 0) return FramePoll::kNotYet;
  f.last = reading;
  f.budget = budget - static_cast<int32_t>(f.period);
  return f.budget < 0 ? FramePoll::kDraw : FramePoll::kSkip;
}

uint64_t MicrosUntilFrame() {
  const FrameClock& f = g_frameClock;
  int32_t budget = f.budget;
  AddToBudget(budget, Elapsed(CounterRead(), f.last));
  return budget >= 0 ? 0 : static_cast<uint64_t>(-static_cast<int64_t>(budget)) << 2;
}

void StartMsTimer() {
  if (g_timer.running) return;
  // Timer time resumes where it stood, so no counter jumps.
  int64_t shift = static_cast<int64_t>(plat::MicroTime()) - static_cast<int64_t>(g_timer.stoppedAtUs);
  g_timer.menu.baseUs += shift;
  g_timer.fps.baseUs += shift;
  g_timer.effect.baseUs += shift;
  g_timer.running = true;
}

void KillMsTimer() {
  if (!g_timer.running) return;
  g_timer.stoppedAtUs = plat::MicroTime();
  g_timer.running = false;
}

bool MsTimerRunning() { return g_timer.running; }

double MenuClock() { return static_cast<double>(ReadMs(g_timer.menu)); }
void SetMenuClock(double ms) { SetMs(g_timer.menu, std::llround(ms)); }
void AddMenuClock(double ms) { g_timer.menu.baseUs -= std::llround(ms * 1000.0); }
int32_t FpsMilliCount() { return static_cast<int32_t>(ReadMs(g_timer.fps)); }
void SetFpsMilliCount(int32_t ms) { SetMs(g_timer.fps, ms); }
int32_t EffectClock() { return static_cast<int32_t>(ReadMs(g_timer.effect)); }
void SetEffectClock(int32_t ms) { SetMs(g_timer.effect, ms); }

void ResetClocks() {
  g_frameClock = FrameClock{FramePeriod(kDefaultMaxFps), 0, 0};
  uint64_t now = plat::HasBackend() ? plat::MicroTime() : 0;
  g_timer = MsTimer{false, now, {static_cast<int64_t>(now)}, {static_cast<int64_t>(now)},
                    {static_cast<int64_t>(now)}};
}
